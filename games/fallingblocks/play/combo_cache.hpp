#pragma once
// The finished combo popups by key, shared by every play screen of the
// module. Bounded: beyond its capacity the least recently used picture goes,
// and a key asked again is drawn again exactly as before.
#include "qf/bitmap.hpp"

#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

namespace fallingblocks {

class ComboCache {
public:
  static constexpr std::size_t DEFAULT_CAPACITY = 256;
  explicit ComboCache(std::size_t capacity = DEFAULT_CAPACITY) : capacity_(capacity) {}
  using Draw = std::function<std::shared_ptr<qf::BitmapData>()>;
  // The picture of the key, drawn by `draw` when the cache lacks it.
  std::shared_ptr<qf::BitmapData> get(const std::string& key, const Draw& draw);
  std::size_t size() const { return entries_.size(); }
  bool contains(const std::string& key) const { return entries_.count(key) != 0; }

private:
  using Order = std::list<std::string>;
  struct Entry {
    std::shared_ptr<qf::BitmapData> picture;
    Order::iterator place;
  };
  std::size_t capacity_;
  Order order_; // most recent first
  std::unordered_map<std::string, Entry> entries_;
};

} // namespace fallingblocks

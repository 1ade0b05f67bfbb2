#pragma once
// Read-only bytes passed around without copying: a view together with
// whatever keeps the viewed memory alive (a vector of its own, or the
// mapping of the file the bytes lie in).
#include "qf/value.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace qf {

class SharedBytes {
public:
  SharedBytes() = default;
  // Takes the bytes over; implicit, so that Bytes pass wherever SharedBytes are asked for.
  SharedBytes(Bytes bytes);
  // A view of memory that `owner` keeps alive.
  SharedBytes(std::shared_ptr<const void> owner, std::span<const std::uint8_t> view)
      : owner_(std::move(owner)), view_(view) {}

  const std::uint8_t* data() const { return view_.data(); }
  std::size_t size() const { return view_.size(); }
  bool empty() const { return view_.empty(); }
  const std::uint8_t* begin() const { return view_.data(); }
  const std::uint8_t* end() const { return view_.data() + view_.size(); }
  operator std::span<const std::uint8_t>() const { return view_; }
  // What keeps the bytes alive, for views of parts of them.
  const std::shared_ptr<const void>& owner() const { return owner_; }
  bool operator==(const SharedBytes& other) const;
  bool operator==(const Bytes& other) const;

private:
  std::shared_ptr<const void> owner_;
  std::span<const std::uint8_t> view_;
};

} // namespace qf

/*
 * Looks pictures up by key in a map, while a list of the keys keeps their order of use.
 */
#include "combo_cache.hpp"

namespace fallingblocks {

std::shared_ptr<qf::BitmapData> ComboCache::get(const std::string& key, const Draw& draw) {
  if (auto found = entries_.find(key); found != entries_.end()) {
    // Splicing moves the node without invalidating the stored iterator.
    order_.splice(order_.begin(), order_, found->second.place);
    return found->second.picture;
  }
  auto picture = draw();
  if (capacity_ == 0) return picture;
  if (entries_.size() >= capacity_) {
    entries_.erase(order_.back());
    order_.pop_back();
  }
  order_.push_front(key);
  entries_.emplace(key, Entry{picture, order_.begin()});
  return picture;
}

} // namespace fallingblocks

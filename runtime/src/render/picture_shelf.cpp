#include "picture_shelf.hpp"

#include <algorithm>

namespace qf {
namespace {

// A symbol is rarely seen at more than a few scales and angles at once (a
// ball on the field, in the launcher, growing as it appears); a screen's
// backdrop at 1080p fits, one at 4K is left to its only object.
constexpr std::size_t kMaxPictures = 8, kMaxBytes = 16u << 20;

std::size_t bytesOf(cairo_surface_t* surface) {
  return std::size_t(cairo_image_surface_get_stride(surface)) * std::size_t(cairo_image_surface_get_height(surface));
}

} // namespace

PictureShelf::~PictureShelf() {
  for (Entry& entry : entries_) cairo_surface_destroy(entry.picture.surface);
}

const Picture* PictureShelf::find(const PictureKey& key) {
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.key == key; });
  if (it == entries_.end()) return nullptr;
  it->lastUse = ++uses_;
  return &it->picture;
}

void PictureShelf::keep(const PictureKey& key, const Picture& picture) {
  std::size_t bytes = bytesOf(picture.surface);
  if (bytes > kMaxBytes) return;
  while (!entries_.empty() && (entries_.size() >= kMaxPictures || bytes_ + bytes > kMaxBytes)) {
    auto oldest = std::min_element(entries_.begin(), entries_.end(),
                                   [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; });
    bytes_ -= oldest->bytes;
    cairo_surface_destroy(oldest->picture.surface);
    entries_.erase(oldest);
  }
  entries_.push_back({key, picture, bytes, ++uses_});
  cairo_surface_reference(picture.surface);
  bytes_ += bytes;
}

} // namespace qf

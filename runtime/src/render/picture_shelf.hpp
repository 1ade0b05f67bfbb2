#pragma once
// Pictures of one drawing kept for every object that shows it: instances of
// a symbol seen at the same device scale and rotation share one picture, so
// a field of eighty balls made of seven symbols draws seven. Bounded in
// count and bytes, the least recently used given up first; a picture stays
// alive while an object still shows it.
#include "qf/geometry.hpp"

#include <cairo.h>
#include <cstdint>
#include <vector>

namespace qf {

// A picture and where it lies: its used part, its origin relative to the
// translation it was made at (whole pixels), and how the drawing's user
// space maps onto it.
struct Picture {
  cairo_surface_t* surface = nullptr;
  int width = 0, height = 0, offsetX = 0, offsetY = 0;
  cairo_matrix_t matrix{};
};

// What a picture's pixels depend on besides the drawing: the device
// transform's linear part (its translation is on whole pixels), and how
// cairo draws.
struct PictureKey {
  double xx, yx, xy, yy;
  bool smoothing;
  cairo_antialias_t antialias;
  double tolerance;
  bool operator==(const PictureKey&) const = default;
};

class PictureShelf {
public:
  PictureShelf() = default;
  PictureShelf(const PictureShelf&) = delete;
  PictureShelf& operator=(const PictureShelf&) = delete;
  ~PictureShelf();

  // The picture kept for `key` (its surface owned by the shelf: the caller
  // takes a reference to keep it), or null.
  const Picture* find(const PictureKey& key);
  // Keeps `picture` (a reference is taken) for `key`, which find gave none
  // for, giving up the least recently used ones beyond the bounds; a picture
  // larger than all the bytes allowed is not kept.
  void keep(const PictureKey& key, const Picture& picture);

private:
  struct Entry {
    PictureKey key;
    Picture picture;
    std::size_t bytes;
    std::uint64_t lastUse;
  };
  std::vector<Entry> entries_;
  std::size_t bytes_ = 0;
  std::uint64_t uses_ = 0;
};

} // namespace qf

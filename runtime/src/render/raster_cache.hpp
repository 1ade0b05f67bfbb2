#pragma once
// A vector drawing rasterised once for a device transform and then blitted
// while the transform changes only by whole pixels: the same frame draws in
// a fraction of the time, and since a picture is always made at the
// drawing's own subpixel phase, its bytes never depend on what was cached
// before. A drawing that changes at every paint (moved by fractions, or
// redrawn) is drawn directly instead, since its picture would never be
// blitted twice; it is kept again once it holds still. Art on whole pixels
// that turns or scales at every paint is drawn from its last picture,
// resampled, until it holds still. The picture's memory is reused when a new
// one fits in it and no one else shows it; drawings shown by many objects
// can share their pictures through a shelf.
#include "picture_shelf.hpp"
#include "qf/geometry.hpp"

#include <cairo.h>
#include <cstdint>
#include <functional>

namespace qf {

class RenderContext;

class RasterCache {
public:
  RasterCache() = default;
  // A copy starts empty: pictures are shared only through a shelf.
  RasterCache(const RasterCache&) {}
  // Taking another drawing's place keeps the memory and the history of changes.
  RasterCache& operator=(const RasterCache&) {
    reset();
    return *this;
  }
  ~RasterCache();

  // Where a drawing meets the pixel grid. At its own subpixel phase, drawn
  // directly while it keeps changing; or moved to the nearest whole pixel and
  // always drawn through its picture, so that moving never draws it again
  // (art from documents, costly to draw, whose direct and pictured drawings
  // could also differ in the last bit where its shapes overlap). Art whose
  // scale or rotation changes at every paint is drawn from the picture it
  // has, turned and scaled, while that stays close to its own scale.
  enum class Grid { Subpixel, WholePixels };

  // Paints `draw` (drawing in the current user space of the context's cairo)
  // through the cache; false, with nothing drawn, when the drawing is not
  // cached there (another operator, a picture too large, a drawing on the
  // subpixel grid that keeps changing). Art painted again in the same
  // numbered frame at the same transform draws as it did the first time.
  // With `shelf`, pictures come from it when it has one for the transform,
  // and the ones made are kept there: `shelf` is then the drawing's own, the
  // same for every object that paints the same drawing within these bounds.
  bool paint(const RenderContext& rc, const Rect& inkBounds, const std::function<void(cairo_t*)>& draw,
             Grid grid = Grid::Subpixel, PictureShelf* shelf = nullptr);
  // Whether the last paint drew a picture made at another transform: the
  // owner then has the drawing painted again at the next frame, which draws
  // it exactly if it holds still by then.
  bool resampled() const { return lastWay_ == Way::Resampled; }
  // The drawing changed: its picture is stale.
  void reset() {
    valid_ = false;
    changedSincePaint_ = true;
  }

private:
  using Key = PictureKey;
  enum class Way { Directly, Picture, Resampled };
  // A clear picture of at least `w` by `h`.
  cairo_surface_t* pictureFor(int w, int h);
  // How the paint at `key` (and the device matrix `m`) draws, the history
  // of changes brought up to date.
  Way chooseWay(const Key& key, const cairo_matrix_t& m, Grid grid);
  // Makes the picture for `key`, or takes the one on `shelf`; false when it
  // would be too large.
  bool rasterise(const Key& key, const cairo_matrix_t& m, const Rect& inkBounds, Grid grid,
                 const std::function<void(cairo_t*)>& draw, PictureShelf* shelf);

  Picture picture_;
  bool valid_ = false;
  Key key_{};
  // What the last paint saw and did, and how many paints in a row found the drawing changed.
  Key lastKey_{};
  std::uint64_t lastFrame_ = 0;
  Way lastWay_ = Way::Picture;
  bool painted_ = false, changedSincePaint_ = false;
  int changingPaints_ = 0;
};

} // namespace qf

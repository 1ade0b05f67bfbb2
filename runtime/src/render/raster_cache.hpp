#pragma once
// A vector drawing (shapes drawn in code, art from documents) rasterised once
// for a device transform and then blitted while the transform changes only
// by its translation. Every such drawing meets the pixel grid by one rule:
// its translation is moved to the nearest whole device pixel, in its picture
// and when it is drawn directly alike, so that motion by fractions of a
// pixel (a field descending a tenth of a pixel a frame) never draws it
// again, and its bytes never depend on what was cached before. A drawing
// whose scale or rotation changes at every paint is drawn from its last
// picture, resampled, until it holds still. The picture's memory is reused
// when a new one fits in it and no one else shows it; drawings shown by many
// objects can share their pictures through a shelf.
#include "picture_shelf.hpp"
#include "qf/geometry.hpp"

#include <cairo.h>
#include <cstdint>
#include <functional>

namespace qf {

class RenderContext;

class RasterCache {
public:
  // Drawings larger than this many device pixels are drawn directly rather
  // than kept as pictures.
  static constexpr double kDrawingPixels = 2048.0 * 2048.0;
  // Art from documents costs far more to draw again, so its pictures may
  // cover a 4K screen (a screen's backdrop drawn at the window's size).
  static constexpr double kArtPixels = 4096.0 * 4096.0;

  RasterCache() = default;
  explicit RasterCache(double maxPixels) : maxPixels_(maxPixels) {}
  // A copy starts empty: pictures are shared only through a shelf.
  RasterCache(const RasterCache& o) : maxPixels_(o.maxPixels_) {}
  // Taking another drawing's place keeps the memory and the history of changes.
  RasterCache& operator=(const RasterCache&) {
    reset();
    return *this;
  }
  ~RasterCache();

  // Paints `draw` (drawing in the current user space of the context's cairo)
  // on the whole-pixel grid: through the cache, or directly when it is not
  // cached there (another operator, a picture too large). Art painted again
  // in the same numbered frame at the same transform draws as it did the
  // first time. With `shelf`, pictures come from it when it has one for the
  // transform, and the ones made are kept there: `shelf` is then the
  // drawing's own, the same for every object that paints the same drawing
  // within these bounds.
  void paint(const RenderContext& rc, const Rect& inkBounds, const std::function<void(cairo_t*)>& draw,
             PictureShelf* shelf = nullptr);
  // Draws `draw` directly on the grid paint uses: for drawings never kept.
  static void paintDirectly(cairo_t* cr, const std::function<void(cairo_t*)>& draw);
  // Whether the last paint drew a picture made at another scale or
  // rotation: the owner then has the drawing painted again at the next
  // frame (a fresh revision), which draws it exactly if it holds still by then.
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
  Way chooseWay(const Key& key, const cairo_matrix_t& m);
  // Makes the picture for `key`, or takes the one on `shelf`; false when it
  // would be too large.
  bool rasterise(const Key& key, const cairo_matrix_t& m, const Rect& inkBounds,
                 const std::function<void(cairo_t*)>& draw, PictureShelf* shelf);

  double maxPixels_ = kDrawingPixels;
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

#pragma once
// Drawing the display tree with cairo. Internal to the runtime (and its
// tests and benchmarks): the public headers speak only the runtime's types.
#include "qf/bitmap.hpp"
#include "qf/display.hpp"

#include <cairo.h>
#include <cstdint>

namespace qf {

class FrameChanges;
class Stage;

// What a display object draws into: a cairo context whose current matrix is
// the object's local coordinate system. Opacity, colour transforms, filters
// and masks are applied by the renderer around renderContent, so content
// draws itself plainly (operator OVER, any state it changes restored).
class RenderContext {
public:
  explicit RenderContext(cairo_t* cr) : cr_(cr) {}
  cairo_t* cairo() const { return cr_; }
  // Whether pictures may be smoothed (stage quality).
  bool smoothing = true;
  // The window frame being drawn, the same for all its drawings (the area
  // that changed, then the whole window when checked); 0 for a drawing of
  // its own. What is kept between frames counts a frame once.
  std::uint64_t frame = 0;

private:
  cairo_t* cr_;
};

// The pixels of a picture: a premultiplied cairo image surface (ARGB32, or
// RGB24 for an opaque picture); null once disposed. Drawing into it with
// cairo directly is followed by cairo_surface_mark_dirty.
struct BitmapData::Surface {
  cairo_surface_t* cairo = nullptr;
};
inline cairo_surface_t* surfaceOf(const BitmapData& picture) { return picture.surface().cairo; }

// Draws `root` and everything below it into `target` (premultiplied ARGB32
// or RGB24) through `base`, honouring visibility, clamped alpha, masks,
// scroll rectangles, colour transforms and filters. As when drawing an object
// into a picture, `base` maps root's own local coordinates: root's own
// position, scale, rotation, alpha and visibility are not applied (its
// children's are); `ct` stands in for root's colour transform. With `seen`,
// the check that just looked at this tree drawn through `base` (a stage in
// its window), what it saw draw nowhere inside `clip` is left out.
void renderTree(const DisplayObject& root, cairo_surface_t* target, const Matrix& base = {},
                const ColorTransform* ct = nullptr, const Rect* clip = nullptr, bool smoothing = true,
                std::uint64_t frame = 0, const FrameChanges* seen = nullptr);
// The same into a cairo context (its current matrix is kept as the base).
void renderTree(const DisplayObject& root, RenderContext& rc);
// Draws the stage into a window-sized surface, background first; with
// `area` (window pixels), only there, the rest of the surface kept. With
// `seen`, the check that found `area`, only the objects it saw there are drawn.
void renderStage(const Stage& stage, cairo_surface_t* target, const Rect* area = nullptr, std::uint64_t frame = 0,
                 const FrameChanges* seen = nullptr);

} // namespace qf

#pragma once
// Drawing the display tree with cairo.
#include "qf/display.hpp"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace qf {

class BitmapData;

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

private:
  cairo_t* cr_;
};

// Draws `root` and everything below it into `target` (premultiplied ARGB32
// or RGB24) through `base`, honouring visibility, clamped alpha, masks,
// scroll rectangles, colour transforms and filters. As when drawing an object
// into a picture, `base` maps root's own local coordinates: root's own
// position, scale, rotation, alpha and visibility are not applied (its
// children's are); `ct` stands in for root's colour transform.
void renderTree(const DisplayObject& root, cairo_surface_t* target, const Matrix& base = {},
                const ColorTransform* ct = nullptr, const Rect* clip = nullptr, bool smoothing = true);
// The same into a cairo context (its current matrix is kept as the base).
void renderTree(const DisplayObject& root, RenderContext& rc);

} // namespace qf

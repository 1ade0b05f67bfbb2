/*
 * Keeps a window's pixels equal to the stage by redrawing only the area the change check names.
 * attach() makes a cairo surface over the given pixels or its own, draw() updates it and returns
 * the rectangle to show, and detach() lets it go. Each new surface invalidates the change check,
 * so its first frame is drawn whole. With a mismatch callback, draw() ends by comparing the
 * surface with a second, full drawing.
 */
#include "qf/internal/frame_presenter.hpp"

#include "qf/internal/render.hpp"
#include "qf/log.hpp"
#include "qf/loop.hpp"
#include "qf/stage.hpp"

#include <algorithm>
#include <cstdint>
#include <string>

namespace qf {

std::optional<PixelRect> differingArea(cairo_surface_t* a, cairo_surface_t* b) {
  cairo_surface_flush(a);
  cairo_surface_flush(b);
  int w = cairo_image_surface_get_width(a), h = cairo_image_surface_get_height(a);
  // An opaque picture's unused byte carries nothing.
  std::uint32_t mask = cairo_image_surface_get_format(a) == CAIRO_FORMAT_RGB24 ? 0x00FFFFFF : 0xFFFFFFFF;
  int strideA = cairo_image_surface_get_stride(a), strideB = cairo_image_surface_get_stride(b);
  const unsigned char* rowA = cairo_image_surface_get_data(a);
  const unsigned char* rowB = cairo_image_surface_get_data(b);
  // Starts as an empty box turned inside out, so the first differing pixel sets all four sides. If
  // only (3,2) and (7,5) differ, the result is 3,2 with size 5x4.
  int left = w, top = h, right = -1, bottom = -1;
  for (int y = 0; y < h; ++y, rowA += strideA, rowB += strideB) {
    auto* pa = reinterpret_cast<const std::uint32_t*>(rowA);
    auto* pb = reinterpret_cast<const std::uint32_t*>(rowB);
    for (int x = 0; x < w; ++x) {
      if (((pa[x] ^ pb[x]) & mask) == 0) continue;
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = y;
    }
  }
  if (right < 0) return std::nullopt;
  return PixelRect{left, top, right - left + 1, bottom - top + 1};
}

FrameMismatch describedMismatch(FrameCheckFailure onBadFrame) {
  if (!onBadFrame) return {};
  return [onBadFrame = std::move(onBadFrame)](const PixelRect& r) {
    onBadFrame("frame " + std::to_string(Loop::instance().frameCount()) + " differs from a full drawing at " +
               std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
               std::to_string(r.height));
  };
}

FramePresenter::~FramePresenter() { detach(); }

// Given pixels stay the caller's: cairo neither copies nor frees them, so they must outlive the
// surface, until detach() or the next attach().
void FramePresenter::attach(unsigned char* pixels, int width, int height, int stride) {
  detach();
  pixels_ = pixels, width_ = width, height_ = height, stride_ = stride;
  makeSurface();
}

void FramePresenter::makeSurface() {
  surface_ = pixels_ ? cairo_image_surface_create_for_data(pixels_, CAIRO_FORMAT_RGB24, width_, height_, stride_)
                     : cairo_image_surface_create(CAIRO_FORMAT_RGB24, width_, height_);
  changes_.invalidate();
}

void FramePresenter::detach() {
  if (surface_) cairo_surface_destroy(surface_);
  // The full drawing goes too, as it has the old size; check() makes another when needed.
  if (full_) cairo_surface_destroy(full_);
  surface_ = full_ = nullptr;
}

std::optional<PixelRect> FramePresenter::draw(const Stage& stage) {
  if (!surface_) return std::nullopt;
  ++frame_;
  std::optional<PixelRect> shown = drawChanges(stage);
  // cairo keeps a failed drawing's error on its target, which then draws
  // nothing ever again: a fresh surface over the same pixels is drawn whole.
  if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
    log::error(std::string("drawing the window failed (") + cairo_status_to_string(cairo_surface_status(surface_)) +
               "); it is drawn again whole");
    // A pointer taken earlier from picture() is no longer valid after this.
    cairo_surface_destroy(surface_);
    makeSurface();
    shown = drawChanges(stage);
  }
  // Runs even when nothing was redrawn, which is how a change that no object reported comes to
  // light.
  if (onMismatch_) check(stage);
  return shown;
}

std::optional<PixelRect> FramePresenter::drawChanges(const Stage& stage) {
  std::optional<Rect> area = changes_.changed(stage);
  if (!area) return std::nullopt;
  // Clips the area to the surface: x = -5 with width 20 becomes 0 to 15. An area wholly outside
  // leaves nothing to draw or show.
  int x0 = std::max(0, int(area->x)), y0 = std::max(0, int(area->y));
  int x1 = std::min(width_, int(area->x + area->width)), y1 = std::min(height_, int(area->y + area->height));
  if (x1 <= x0 || y1 <= y0) return std::nullopt;
  Rect inside{double(x0), double(y0), double(x1 - x0), double(y1 - y0)};
  renderStage(stage, surface_, &inside, frame_, &changes_);
  cairo_surface_flush(surface_);
  return PixelRect{x0, y0, x1 - x0, y1 - y0};
}

// The full drawing leaves nothing out, so that an object the change check
// placed wrongly shows up as well as one whose change went unseen.
void FramePresenter::check(const Stage& stage) {
  if (!full_) full_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width_, height_);
  renderStage(stage, full_, nullptr, frame_);
  if (auto where = differingArea(surface_, full_)) onMismatch_(*where);
}

} // namespace qf

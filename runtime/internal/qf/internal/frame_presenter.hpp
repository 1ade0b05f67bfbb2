#pragma once
// Keeps the picture a window shows in step with the stage: each frame draws
// only what changed into the window's pixels and names the rectangle to
// send on. With the frame check on, every frame is then compared with a full
// drawing of the same stage, so a change that no object reported shows up as
// the rectangle where the two pictures differ.
#include "qf/internal/frame_changes.hpp"
#include "qf/window.hpp"

#include <cairo.h>

#include <functional>
#include <optional>

namespace qf {

class Stage;

struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const PixelRect&) const = default;
};

// Told where a frame's picture differs from a full drawing.
using FrameMismatch = std::function<void(const PixelRect& where)>;

// Says where, with the frame's number, for a window's frame check (none without one).
FrameMismatch describedMismatch(FrameCheckFailure onBadFrame);

// Where two pictures of one size and layout (RGB24 or ARGB32) differ, or none.
std::optional<PixelRect> differingArea(cairo_surface_t* a, cairo_surface_t* b);

class FramePresenter {
public:
  // With `onMismatch`, each frame drawn is checked against a full drawing.
  explicit FramePresenter(FrameMismatch onMismatch = {}) : onMismatch_(std::move(onMismatch)) {}
  ~FramePresenter();
  FramePresenter(const FramePresenter&) = delete;
  FramePresenter& operator=(const FramePresenter&) = delete;

  // Draws into `pixels` laid out as cairo's RGB24 (`stride` bytes a row) from
  // now on, or, with null pixels, into a picture of its own; everything is
  // drawn at the next frame.
  void attach(unsigned char* pixels, int width, int height, int stride);
  void detach();
  bool attached() const { return surface_ != nullptr; }
  // The picture on screen was lost (uncovered, restored): the next frame draws it whole.
  void invalidate() { changes_.invalidate(); }
  // Draws what changed since the frame before; the area to show, or none.
  std::optional<PixelRect> draw(const Stage& stage);
  cairo_surface_t* picture() const { return surface_; }

private:
  void makeSurface();
  std::optional<PixelRect> drawChanges(const Stage& stage);
  void check(const Stage& stage);

  FrameMismatch onMismatch_;
  FrameChanges changes_;
  unsigned char* pixels_ = nullptr;
  int width_ = 0, height_ = 0, stride_ = 0;
  cairo_surface_t* surface_ = nullptr;
  cairo_surface_t* full_ = nullptr; // the frame check's full drawing
  std::uint64_t frame_ = 0;
};

} // namespace qf

#pragma once
// A picture drawn at any size by nine slices: the corners stay unscaled, the
// edges stretch along their side, the centre stretches both ways (panels, buttons).
#include "qf/bitmap.hpp"

#include <memory>

namespace qf {

class NineSlice : public DisplayObject {
public:
  // The borders are pixels of `picture` kept unscaled on each side; borders
  // wider than the picture are cut down to it.
  NineSlice(std::shared_ptr<BitmapData> picture, int left, int top, int right, int bottom, bool smoothing = true);
  NineSlice(std::shared_ptr<BitmapData> picture, int border, bool smoothing = true)
      : NineSlice(std::move(picture), border, border, border, border, smoothing) {}
  const char* className() const override { return "NineSlice"; }

  // Sizes are whole pixels, at least the borders' sum (smaller sizes are raised to it).
  void setSize(double width, double height);
  double frameWidth() const { return frameWidth_; }
  double frameHeight() const { return frameHeight_; }
  // Resize the frame (its scale stays as it is).
  void setWidth(double w) override { setSize(w, frameHeight_); }
  void setHeight(double h) override { setSize(frameWidth_, h); }

  // Whether stretched slices are interpolated.
  bool smoothing;

  Rect contentBounds() const override { return {0, 0, frameWidth_, frameHeight_}; }
  void renderContent(RenderContext& rc) const override;
  std::uint64_t contentRevision() const override;
  bool hitTestContent(Point local) const override { return contentBounds().contains(local); }

private:
  std::shared_ptr<BitmapData> picture_;
  int left_, top_, right_, bottom_;
  double frameWidth_ = 0, frameHeight_ = 0;
};

} // namespace qf

#pragma once
// The framed, masked window that shows the help and credits pages, with a
// scroll track and knob on its right. The pages are drawn once, ahead; a
// page shown only moves a finished picture under its mask.
#include "high_scores.hpp"

#include "qf/display.hpp"

#include <map>
#include <memory>
#include <utility>

namespace qf {
class Bitmap;
class NineSlice;
} // namespace qf

namespace fallingblocks {

// Where the text and the knob stand for a scroll position. A text that fits
// its window (no scroll range) stays at the top with the knob on top.
class ScrollRange {
public:
  // `range` = text height - visible height; `minKnob`..`maxKnob` the knob's travel.
  ScrollRange(int range, int minKnob, int maxKnob) : range_(range), minKnob_(minKnob), maxKnob_(maxKnob) {}
  // A wheel turn: negative deltas bring later lines into view by one line each.
  void wheel(int delta, int lineHeight);
  // The knob follows the pointer (its centre at `pointerY`).
  void drag(double pointerY, int knobHeight);
  int textY() const { return textY_; }
  int knobY() const { return knobY_; }

private:
  bool scrolls() const { return range_ > 0 && maxKnob_ > minKnob_; }
  int range_, minKnob_, maxKnob_;
  int textY_ = 0;
  int knobY_ = minKnob_;
};

class TextViewer : public qf::Sprite {
public:
  static constexpr int BORDER = 8;
  explicit TextViewer(const FrontKit& kit);
  const char* className() const override { return "TextViewer"; }
  // Draws the page's block ahead (wrapped at width - 32).
  void build(int textId, int language, int width, int height, int font = FONT_MAIN, int align = ALIGN_CENTER);
  // Shows a built block in a window of the given size, from its start.
  void show(int textId, int language, int width, int height);
  // Empties the window; the built blocks stay.
  void clear();
  const ScrollRange& scroll() const { return scroll_; }
  const std::shared_ptr<Label>& text() const { return text_; }
  std::size_t builtPages() const { return cache_.size(); }
  // A built block; null before it is built.
  std::shared_ptr<Label> page(int textId, int language) const {
    auto found = cache_.find({textId, language});
    return found == cache_.end() ? nullptr : found->second;
  }

private:
  void wheel(int delta);
  void drag(double y);
  void place();

  FrontKit kit_;
  std::map<std::pair<int, int>, std::shared_ptr<Label>> cache_;
  std::shared_ptr<qf::NineSlice> border_, slider_;
  std::shared_ptr<qf::Bitmap> knob_;
  std::shared_ptr<qf::Sprite> sliderSprite_, area_;
  std::shared_ptr<Label> text_;
  ScrollRange scroll_{0, 0, 0};
};

} // namespace fallingblocks

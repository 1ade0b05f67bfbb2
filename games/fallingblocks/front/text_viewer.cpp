/*
 * Shows prebuilt text blocks behind a scroll mask and keeps the text offset and the knob in step.
 * build fills the cache by text id and language, and show only looks there, so a page has to be
 * built before it can appear. Wheel and drag input both go to the ScrollRange, which works out the
 * two positions, and place then copies them to the display nodes.
 */
#include "text_viewer.hpp"

#include "resource_manager.hpp"
#include "util.hpp"

#include "qf/bitmap.hpp"
#include "qf/input_events.hpp"
#include "qf/nine_slice.hpp"

#include <algorithm>
#include <cmath>

namespace fallingblocks {

void ScrollRange::wheel(int delta, int lineHeight) {
  // The scrolls() test also keeps range_ above 0, which the division below and the order of the
  // clamp bounds depend on.
  if (!scrolls() || delta == 0) return;
  // textY_ runs from 0 at the top down to -range_ at the end. With a range of 200, a line height
  // of 20 and knob travel 8..108, one turn down from the top gives textY_ -20, p 10 and knobY_ 18.
  textY_ = std::clamp(textY_ + (delta < 0 ? -lineHeight : lineHeight), -range_, 0);
  int p = std::abs(textY_) * 100 / range_;
  knobY_ = minKnob_ + (maxKnob_ - minKnob_) * p / 100;
}

void ScrollRange::drag(double pointerY, int knobHeight) {
  if (!scrolls()) return;
  // Clamping first keeps p within 0..100. The text moves in whole percents of the range, so a
  // range of 1000 scrolls in steps of 10 pixels.
  knobY_ = std::clamp(int(pointerY - knobHeight / 2.0), minKnob_, maxKnob_);
  int p = (knobY_ - minKnob_) * 100 / (maxKnob_ - minKnob_);
  textY_ = -(range_ * p) / 100;
}

TextViewer::TextViewer(const FrontKit& kit) : kit_(kit) {
  auto frame = kit_.resources.getBitmap(ResID::JPG_MARCO_TEXTO);
  auto corner = kit_.resources.getBitmapData(ResID::PNG_ESQUINALFA);
  if (frame && corner) applyAlphaCorner(*frame, *corner);
  border_ = std::make_shared<qf::NineSlice>(frame ? frame->bitmapData : nullptr, BORDER);
  auto track = kit_.resources.getBitmap(ResID::JPG_MARCO_SLIDER);
  if (track && corner) applyAlphaCorner(*track, *corner);
  slider_ = std::make_shared<qf::NineSlice>(track ? track->bitmapData : nullptr, BORDER);
  knob_ = kit_.resources.getBitmap(ResID::PNG_KNOB_TEXTO);
  knob_->name = "knob";
  sliderSprite_ = std::make_shared<qf::Sprite>();
  sliderSprite_->addChild(slider_);
  sliderSprite_->addChild(knob_);
  on(qf::MouseEvent::MOUSE_WHEEL, [this](qf::Event& e) { wheel(static_cast<qf::MouseEvent&>(e).delta); });
  on(qf::MouseEvent::MOUSE_MOVE, [this](qf::Event& e) {
    auto& m = static_cast<qf::MouseEvent&>(e);
    kit_.cursor.setState(Cursor::STATE_HAND);
    // A drag works from anywhere over the viewer, not just the knob. The slider sprite is only
    // shifted sideways, so the viewer's own y serves for the knob too.
    if (m.buttonDown) drag(mouseY());
  });
  on(qf::MouseEvent::ROLL_OVER, [this](qf::Event&) { kit_.cursor.setState(Cursor::STATE_HAND); });
  on(qf::MouseEvent::ROLL_OUT, [this](qf::Event&) { kit_.cursor.setState(Cursor::STATE_NORMAL); });
}

void TextViewer::build(int textId, int language, int width, int, int font, int align) {
  LabelOptions options;
  options.font = font;
  // At a width of 400 the text wraps at 368, while the mask in show is 384 wide and the text
  // starts 8 pixels into it, which leaves 8 pixels free on each side.
  options.wrapWidth = width - (2 * BORDER + 16);
  options.align = align;
  cache_[{textId, language}] = std::make_shared<Label>(kit_.labels, textId, language, options);
}

void TextViewer::show(int textId, int language, int width, int height) {
  // Clearing comes before the lookup, so asking for a page that was not built leaves an empty
  // window.
  clear();
  auto found = cache_.find({textId, language});
  if (found == cache_.end()) return;
  text_ = found->second;
  border_->setSize(width, height);
  area_ = std::make_shared<qf::Sprite>();
  area_->name = "textArea";
  text_->x = BORDER;
  text_->y = 0;
  area_->addChild(text_);
  area_->scrollRect = qf::Rect{0, 0, double(width - 2 * BORDER), double(height - 2 * BORDER)};
  area_->x = area_->y = BORDER;
  sliderSprite_->x = width;
  const int knobW = int(knob_->width()), knobH = int(knob_->height());
  slider_->setSize(knobW + 16, height);
  const int minKnob = BORDER, maxKnob = height - BORDER - knobH;
  knob_->x = BORDER;
  const int visible = height - 2 * BORDER;
  const int textHeight = int(text_->lines().size()) * text_->getLineHeight();
  // A fresh range puts text and knob back at the top. It is zero or negative when the text fits,
  // which turns scrolling off.
  scroll_ = ScrollRange(textHeight - visible, minKnob, maxKnob);
  addChild(border_);
  addChild(sliderSprite_);
  addChild(area_);
  place();
}

void TextViewer::clear() {
  removeChildren();
  // The block stays in the cache, so it is detached from the old area here before another area
  // takes it.
  if (area_) area_->removeChildren();
  area_ = nullptr;
  text_ = nullptr;
}

void TextViewer::wheel(int delta) {
  if (!text_) return;
  scroll_.wheel(delta, text_->getLineHeight());
  place();
}

void TextViewer::drag(double y) {
  if (!text_) return;
  scroll_.drag(y, int(knob_->height()));
  place();
}

void TextViewer::place() {
  if (text_) text_->y = scroll_.textY();
  knob_->y = scroll_.knobY();
}

} // namespace fallingblocks

/*
 * Rolls on-screen numbers toward their targets and paints them as text into fixed-size pictures.
 * Callers set a target at any time, and the per-frame update moves the shown value part of the way
 * and redraws on change. A shown value of -1 stands for "nothing drawn yet", which is how the
 * constructors get their first picture. The panel feeds removed blocks to its colour counters,
 * waits for their flashes to end and then fades its banner in and out against them.
 */
#include "counters.hpp"

#include "play_layout.hpp"

#include "qf/graphics.hpp"

#include <algorithm>
#include <cmath>

namespace fallingblocks {

// Fractions round up and the result is at least 1: a step of 0 gives 1 round, 2.5 gives 3.
int counterRounds(double step) { return int(std::ceil(std::max(1.0, step))); }

CounterField::CounterField(const Font& font, int width)
    : node_(std::make_shared<qf::Bitmap>(std::make_shared<qf::BitmapData>(width, font.getHeight(), true, 0))) {}

void CounterField::draw(const Font& font, const std::string& text, int x) {
  auto& picture = *node_->bitmapData;
  // The whole picture is cleared to transparent first, or the old digits would show through the
  // new ones.
  picture.fillRect({0, 0, double(picture.width()), double(picture.height())}, 0);
  font.draw(text, picture, x, 0);
  text_ = text;
  ++redraws_;
}

namespace {

// Leading zeros to `digits` places.
std::string padded(std::int32_t value, int digits) {
  std::string text = std::to_string(value);
  // The max keeps text longer than `digits` from giving a negative count, which would turn into a
  // huge size_t. 42 at 6 places gives "000042".
  return std::string(std::size_t(std::max(0, digits - int(text.size()))), '0') + text;
}

// Picks the largest power of ten, up to 1000, that fits in the distance d, so a roll never
// overshoots. From 0 to 345 takes 3 hundreds, 4 tens and 5 ones, 12 rounds in all. With `down`
// false a negative distance gives no movement.
std::int32_t rollStep(std::int32_t d, bool down) {
  if (d >= 1000) return 1000;
  if (d >= 100) return 100;
  if (d >= 10) return 10;
  if (d > 0) return 1;
  if (!down) return 0;
  if (d > -10) return -1;
  if (d > -100) return -10;
  if (d > -1000) return -100;
  return -1000;
}

} // namespace

RollingCounter::RollingCounter(Kind kind, const LabelKit& kit, const ResourceManager& resources)
    : kind_(kind), font_(kit.fonts.get(FONT_MAIN)),
      field_(font_, font_.getWidth(kind == SCORE ? "0000000" : "000000")) {
  if (kind == COINS) {
    auto icon = resources.getBitmap(ResID::PNG_COINICON);
    icon->y = std::trunc((font_.getHeight() - icon->height()) / 2);
    addChild(icon);
    field_.node()->x = icon->width() + 6;
  }
  addChild(field_.node());
  // Leaves the shown value at -1 and the target at 0, so the update below sees a difference and
  // draws the first zeros.
  setValue(0);
  update(FRAME_TIME_MS);
}

void RollingCounter::setValue(std::int32_t v) {
  targetValue_ = v;
  // Zero is a reset, not a roll down: from -1 the next update reaches 0 in one round and redraws.
  if (v == 0) lastValue_ = -1;
}

void RollingCounter::setValueX(std::int32_t v) {
  targetValue_ = lastValue_ = v;
  // Both values are equal here, so without `forced` the update would return before drawing.
  update(1, true);
}

void RollingCounter::update(double step, bool forced) {
  bool changed = false;
  for (int round = counterRounds(step); round > 0; --round) {
    if (lastValue_ == targetValue_) break;
    changed = true;
    lastValue_ += rollStep(targetValue_ - lastValue_, kind_ == COINS);
  }
  if (!changed && !forced) return;
  int digits = kind_ == SCORE && lastValue_ > 999999 ? 7 : 6;
  // The -1 marker is drawn as 0.
  field_.draw(font_, padded(std::max(lastValue_, 0), digits));
}

Clock::Clock(const LabelKit& kit, const ResourceManager& resources, PlayHost& host)
    : fonts_(kit.fonts), host_(host), field_(kit.fonts.get(FONT_CLOCK), kit.fonts.get(FONT_CLOCK).getWidth("0:00")) {
  auto icon = resources.getBitmap(ResID::PNG_CLOCKICON);
  icon->y = std::trunc((fonts_.get(FONT_CLOCK).getHeight() - icon->height()) / 2);
  addChild(icon);
  field_.node()->x = icon->width() + 12;
  addChild(field_.node());
  setValue(0, 0, false);
}

std::string Clock::timeText(int seconds) {
  int s = seconds % 60;
  return std::to_string(seconds / 60) + ":" + char('0' + s / 10) + char('0' + s % 10);
}

// Meant to be called once a frame. A new second redraws the time and, in the last ten with `warn`
// set, starts a pulse in the second font; further calls within that second run the pulse down.
void Clock::setValue(int seconds, double step, bool warn) {
  if (seconds != lastValue_) {
    lastValue_ = seconds;
    pulsing_ = warn && seconds >= 0 && seconds <= 10;
    if (pulsing_) {
      // The pulse lasts longer as time runs out: 8 steps at 10 seconds, 26 at 1. Zero is set apart
      // to 19.
      gls_ = 20 - 2 * seconds + 8;
      if (seconds == 0) gls_ = (28 + 10) / 2;
      host_.playSfx(PlayHost::FX_TIME, 90 - 8 * seconds);
      host_.playMsx(PlayHost::MUSIC_TIME);
    }
    field_.draw(fonts_.get(pulsing_ ? FONT_CLOCK2 : FONT_CLOCK), timeText(seconds));
  } else if (seconds <= 10 && gls_ > 0) {
    // The cast drops the fraction, so even a step of 0.5 takes a whole unit off.
    gls_ = int(gls_ - step);
    if (gls_ <= 0) {
      pulsing_ = false;
      field_.draw(fonts_.get(FONT_CLOCK), timeText(seconds));
    }
  }
}

BlocksLeftToRemove::BlocksLeftToRemove(int colourIndex, const LabelKit& kit, const ResourceManager& resources)
    : font_(kit.fonts.get(FONT_MAIN)), check_(resources.getBitmap(ResID::PNG_CHECKMARK)),
      icon_(resources.getBitmap(ResID::PNG_BLOCK1 + colourIndex)),
      overlay_(resources.getBitmap(ResID::PNG_SBLOCK1 + colourIndex)),
      // Three digits wide: targets reach 108 from level 13 on.
      field_(font_, font_.getWidth("000")), fieldWidth_(font_.getWidth("000")), flash_(std::make_shared<qf::Sprite>()) {
  flash_->mouseEnabled = flash_->mouseChildren = false;
  double fieldX = icon_->width() + 8;
  // Check mark and number share one place; update shows one or the other.
  check_->x = field_.node()->x = fieldX;
  check_->y = field_.node()->y = 4;
  flash_->graphics().beginFill(0xFFFFFF);
  flash_->graphics().drawRect(0, 0, icon_->width(), icon_->height());
  flash_->graphics().endFill();
  flash_->visible = false;
  flash_->alpha = 0;
  for (const qf::DisplayObject::Ptr& child :
       {qf::DisplayObject::Ptr(check_), qf::DisplayObject::Ptr(icon_), qf::DisplayObject::Ptr(overlay_),
        qf::DisplayObject::Ptr(field_.node()), qf::DisplayObject::Ptr(flash_)})
    addChild(child);
  setValue(0);
  update(FRAME_TIME_MS);
}

// The overlay follows the target at once, while the number rolls there over later updates.
void BlocksLeftToRemove::setValue(std::int32_t v) {
  targetValue_ = v;
  applyOverlay();
}

void BlocksLeftToRemove::subtract(std::int32_t n) {
  // A group may hold more blocks than are still needed: 5 left minus 8 stays at 0.
  targetValue_ = std::max(targetValue_ - n, 0);
  applyOverlay();
}

bool BlocksLeftToRemove::update(double step) {
  bool changed = false;
  for (int round = counterRounds(step); round > 0 && lastValue_ != targetValue_; --round) {
    std::int32_t d = targetValue_ - lastValue_;
    // Tens are used only beyond a distance of 10, so 37 down to 0 goes 27, 17, 7 and then by ones.
    lastValue_ += d > 100 ? 100 : d > 10 ? 10 : d > 0 ? 1 : d < -100 ? -100 : d < -10 ? -10 : -1;
    changed = true;
    if (targetValue_ <= 0) {
      // Set again in each round of the roll to 0, so the flash can fade out only after the number
      // has arrived, over about 20 steps.
      flash_->alpha = 1;
      flash_->visible = true;
    }
  }
  check_->visible = lastValue_ == 0;
  field_.node()->visible = lastValue_ != 0;
  if (changed) {
    std::string text = lastValue_ < 10 ? "0" + std::to_string(std::max(lastValue_, 0)) : std::to_string(lastValue_);
    field_.draw(font_, text, (fieldWidth_ - font_.getWidth(text)) / 2);
  }
  if (flash_->visible && flash_->alpha > 0) {
    flash_->alpha -= 0.05 * step;
    if (flash_->alpha <= 0) flash_->visible = false;
  }
  return !flash_->visible;
}

namespace {

std::shared_ptr<qf::Bitmap> bannerPicture(const LabelKit& kit) {
  const Font& font = kit.fonts.get(FONT_MAIN);
  std::string line1(kit.texts.get(MenuText::TARGETS_REACHED_REMOVE_FOR_BONUS_1));
  std::string line2(kit.texts.get(MenuText::TARGETS_REACHED_REMOVE_FOR_BONUS_2));
  int w1 = font.getWidth(line1), w2 = font.getWidth(line2), width = std::max(w1, w2);
  auto picture = std::make_shared<qf::BitmapData>(width, 2 * font.getHeight(), true, 0);
  font.draw(line1, *picture, (width - w1) / 2, 0);
  // The second line sits 4 pixels higher than a full line height, closing the gap between the two.
  font.draw(line2, *picture, (width - w2) / 2, font.getHeight() - 4);
  return std::make_shared<qf::Bitmap>(picture);
}

} // namespace

BlocksLeftPanel::BlocksLeftPanel(const LabelKit& kit, const ResourceManager& resources)
    : completed_(std::make_shared<qf::Sprite>()) {
  double x = 0;
  for (int c = 0; c < 6; ++c) {
    auto counter = std::make_shared<BlocksLeftToRemove>(c, kit, resources);
    counter->x = x;
    addChild(counter);
    x += counter->width() + 8;
    bltr_[std::size_t(c)] = counter;
  }
  auto picture = bannerPicture(kit);
  picture->y = 12;
  completed_->addChild(picture);
  completed_->visible = false;
  alpha = 0;
}

void BlocksLeftPanel::setBlocksLeftToRemove(const TypeTable& targets) {
  removeChildren();
  double x = 0;
  for (int c = 0; c < 6; ++c) {
    auto& counter = *bltr_[std::size_t(c)];
    // Colour types start at 1, hence the shift. A negative target leaves the colour out of the
    // row; 0 keeps it, shown as done.
    std::int32_t t = targets[std::size_t(c + 1)];
    if (t >= 0) {
      counter.setValue(t);
      counter.x = x;
      counter.y = 0;
      counter.alpha = 1;
      counter.visible = true;
      addChild(bltr_[std::size_t(c)]);
      x += counter.width() + 8;
    } else {
      counter.visible = false;
      counter.setValue(0);
    }
  }
  this->x = std::trunc((SCREEN_WIDTH - width()) / 2);
  alpha = 0;
}

void BlocksLeftPanel::update(double step) {
  if (alpha < 1) alpha += 0.3 * step;
  bool quiet = true;
  for (auto& counter : bltr_)
    if (counter->parent() == this && !counter->update(step)) quiet = false;
  if (!quiet || showCompleted_ == 0) return;
  for (auto& counter : bltr_) counter->alpha = 1 - completed_->alpha;
  completed_->alpha += scDir_ * step;
  // The opacity doubles as a timer by running past 0 and 1: above 1 the banner holds, below 0 the
  // counters do. State 1 repeats the cycle, state 2 ends it at the next low point.
  if (completed_->alpha > 4) {
    scDir_ = -0.05;
  } else if (completed_->alpha < -1) {
    if (showCompleted_ == 1)
      scDir_ = 0.05;
    else
      showCompleted_ = 0;
  }
}

void BlocksLeftPanel::removedBlocks(int type, int count) {
  if (isColour(type)) bltr_[std::size_t(type - 1)]->subtract(count);
}

void BlocksLeftPanel::allCompleted() {
  showCompleted_ = 1;
  completed_->alpha = 0;
  completed_->visible = true;
  scDir_ = 0.2;
  // The banner is a child of the panel, so the panel's own x is taken off to centre it on the
  // screen. Call this after setBlocksLeftToRemove, which moves the panel and removes its children.
  completed_->x = -x + std::trunc((SCREEN_WIDTH - completed_->width()) / 2);
  completed_->y = -(SCREEN_HEIGHT - y) + 32;
  addChild(completed_);
}

void BlocksLeftPanel::finishCompleted() {
  showCompleted_ = 2;
  scDir_ = -0.1;
}

} // namespace fallingblocks

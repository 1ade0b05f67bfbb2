/*
 * Builds the row of priced ability icons, the help panel for the active ability and the hover
 * effect of the magnets. A click on an enabled icon stores its ability and locks the row; no
 * further click counts until resetRequestedHelp is called. setHelpAvailable decides from the coin
 * balance which icons respond. The help panel has no text until drawHelp runs, and each call lays
 * out the frame and cancel button around the new text. Hovering over a magnet sets a flag, but its
 * rays appear or vanish only at the next drawMagneticFields call.
 */
#include "ability_panels.hpp"

#include "play_layout.hpp"

#include "fallingblocks/logic/abilities.hpp"

#include "qf/bitmap.hpp"
#include "qf/graphics.hpp"
#include "qf/input_events.hpp"
#include "qf/nine_slice.hpp"

#include <algorithm>
#include <cmath>

namespace fallingblocks {

HelpIcon::HelpIcon(const PlayKit &kit, int type)
    : type_(type), button_(kit.resources.getBitmap(ResID::PNG_HELPICON0 + type)),
      disabledIcon_(kit.resources.getBitmap(ResID::PNG_HELPICONG0 + type)) {
  auto coin = kit.resources.getBitmapData(ResID::PNG_COINICON_MINI);
  const Font &font = kit.labels.fonts.get(FONT_75);
  std::string price = std::to_string(ABILITIES_COST[std::size_t(type)]);
  int stripWidth = coin->width() + font.getWidth(price);
  auto strip = std::make_shared<qf::BitmapData>(stripWidth, std::max(coin->height(), font.getHeight()), true, 0);
  strip->copyPixels(*coin, {0, 0, double(coin->width()), double(coin->height())}, {0, 0});
  font.draw(price, *strip, coin->width(), 0);
  auto stripNode = std::make_shared<qf::Bitmap>(strip, qf::PixelSnapping::Auto, true);
  // Centres the price under the button. A strip wider than the button gets a negative x, so the
  // pressable area below starts at this x instead of 0.
  stripNode->x = std::trunc((button_->width() - stripWidth) / 2);
  stripNode->y = button_->height() + 4;
  addChild(stripNode);
  addChild(button_);
  addChild(disabledIcon_);
  // All but invisible: it makes the whole icon, price included, pressable.
  double left = std::min(0.0, stripNode->x);
  graphics().beginFill(0x000000, 0.05);
  graphics().drawRoundRect(left, 0, width(), height(), 4);
  graphics().endFill();
  buttonMode = true;
  mouseChildren = false;
  setEnabled(false);
}

void HelpIcon::setEnabled(bool on) {
  mouseEnabled = on;
  button_->visible = on;
  disabledIcon_->visible = !on;
}

HelpPanel::HelpPanel(const PlayKit &kit) : host_(kit.host) {
  double x = 0;
  for (int type = 0; type < ABILITIES_COUNT; ++type) {
    auto icon = std::make_shared<HelpIcon>(kit, type);
    icon->x = x;
    x += icon->width() + 24;
    // The handler is stored in the icon itself, so it captures a raw pointer; a shared one would
    // make the icon keep itself alive.
    icon->on(qf::MouseEvent::CLICK, [this, raw = icon.get()](qf::Event &) { pressed(*raw); });
    addChild(icon);
    // The index stays the ability id. The swap after the loop exchanges two x positions, not two
    // array entries.
    helpIcons_[std::size_t(type)] = icon;
  }
  // Prices rise from left to right: the magnet goes before the shuffle.
  std::swap(helpIcons_[ABILITY_SHUFFLE_BOARD]->x, helpIcons_[ABILITY_TILT_BOARD]->x);
}

// A balance equal to the price is enough. A request already recorded stays, even if its icon is
// disabled here.
void HelpPanel::setHelpAvailable(int coins) {
  for (int type = 0; type < ABILITIES_COUNT; ++type)
    helpIcons_[std::size_t(type)]->setEnabled(coins >= ABILITIES_COST[std::size_t(type)]);
}

void HelpPanel::pressed(const HelpIcon &icon) {
  if (!mouseChildren) return;
  requestedHelp_ = icon.getType();
  // A recorded ability shuts the mouse off for all icons, so a second click cannot replace the
  // request. A disabled icon yields -1 and leaves the row open.
  mouseChildren = requestedHelp_ == -1;
  if (requestedHelp_ >= 0) host_.playSfx(PlayHost::FX_HELP_SELECTED);
}

void HelpPanel::resetRequestedHelp() {
  requestedHelp_ = -1;
  mouseChildren = true;
}

int AbilityActivePanel::helpText(int ability, int step) {
  using namespace MenuText;
  static constexpr int TEXTS[ABILITIES_COUNT][2] = {
      {ABILITY_REMOVE_BLOCK_HELP_1, ABILITY_REMOVE_BLOCK_HELP_2},
      {ABILITY_SWAP_HELP_1, ABILITY_SWAP_HELP_2},
      {ABILITY_SLIDE_HELP_1, ABILITY_SLIDE_HELP_2},
      {ABILITY_SHUFFLE_HELP, 0},
      {ABILITY_TILT_HELP, 0},
      {ABILITY_REMOVE_COLOR_HELP_1, ABILITY_REMOVE_COLOR_HELP_2},
  };
  // Out-of-range arguments give 0, the same answer as the second step of the shuffle and the tilt,
  // which have one text each.
  if (ability < 0 || ability >= ABILITIES_COUNT || step < 0 || step > 1) return 0;
  return TEXTS[ability][step];
}

AbilityActivePanel::AbilityActivePanel(const PlayKit &kit)
    : labels_(kit.labels),
      frame_(std::make_shared<qf::NineSlice>(kit.resources.getBitmapData(ResID::PNG_MARCO_BOTON), 8, true)),
      cancelButton_(std::make_shared<ImageButton>(kit.resources, kit.cursor, ResID::PNG_BOTONCANCELAR)) {
  cancelButton_->x = SCREEN_WIDTH - 2 * SCOREBOARD_MARGIN - cancelButton_->width();
  cancelButton_->y = std::trunc((BAND_HEIGHT - cancelButton_->height()) / 2);
  addChild(frame_);
  addChild(cancelButton_);
}

void AbilityActivePanel::drawHelp(int ability, int step) {
  int lineHeight = labels_.fonts.get(FONT_MAIN).getHeight() - 12;
  // The old text must leave the display list first, or both texts would show. There is none on the
  // first call.
  if (label_) removeChild(label_.get());
  label_ = std::make_shared<Label>(
      labels_, helpText(ability, step), -1,
      LabelOptions{.font = FONT_75, .wrapWidth = 600, .align = ALIGN_CENTER, .lineHeight = lineHeight});
  label_->x = std::trunc((SCREEN_WIDTH - label_->width()) / 2 + 24);
  label_->y = std::trunc((BAND_HEIGHT - label_->height()) / 2 - 2);
  // The order matters: the frame takes its size from the new label, and the cancel button then
  // stands 16 to the right of the frame's resulting width.
  frame_->setSize(label_->width() + 8, std::max(label_->height() + 10, cancelButton_->height()));
  frame_->x = label_->x - 2;
  frame_->y = std::trunc((BAND_HEIGHT - frame_->frameHeight()) / 2);
  cancelButton_->x = frame_->x + frame_->frameWidth() + 16;
  addChild(label_);
}

MagnetButton::MagnetButton(const PlayKit &kit, qf::RandomSource &rays, int pictureId, int id)
    : ImageButton(kit.resources, kit.cursor, pictureId, id), host_(kit.host), random_(rays),
      raySprite_(std::make_shared<qf::Sprite>()) {
  // The rays reach over the rocks; they are no part of the button.
  raySprite_->mouseEnabled = raySprite_->mouseChildren = false;
  addChild(raySprite_);
}

void MagnetButton::pointerEntered(const qf::MouseEvent &event) {
  ImageButton::pointerEntered(event);
  drawMF_ = true;
  host_.playSfx(PlayHost::FX_MAGNET);
}

void MagnetButton::pointerLeft(const qf::MouseEvent &event) {
  ImageButton::pointerLeft(event);
  drawMF_ = false;
}

void MagnetButton::drawMagneticFields(int side) {
  static constexpr std::uint32_t RAY_COLOURS[6] = {0xFF8020, 0xFFA040, 0xFFFF60, 0xFFFF80, 0xFFFFA0, 0xFFFFFF};
  static constexpr qf::Point POLES[2][2] = {{{110, 22}, {91, 88}}, {{17, 22}, {36, 88}}};
  auto &g = raySprite_->graphics();
  g.clear();
  rayCount_ = 0;
  // With the rays off, the old ones are already erased and no random numbers are drawn.
  if (!visible || !drawMF_) return;
  double direction = side == 0 ? 1 : -1;
  for (const qf::Point &pole : POLES[side == 0 ? 0 : 1])
    for (int i = 0; i < 6; ++i) {
      g.lineStyle(i == 5 ? 2 : 1, RAY_COLOURS[i], (i + 1) / 6.0);
      double x = pole.x, y = pole.y;
      g.moveTo(x, y);
      for (int j = 0; j < 5; ++j) {
        double r1 = random_.next(), r2 = random_.next();
        // Adds to the previous x, so for draws from 0 to 1 each segment reaches 16 to 26 further
        // toward the given side.
        x = std::trunc(x + 16 * direction + direction * 10 * r1);
        // Measured from the pole, not from the previous point, so the spread widens without
        // drifting: up to 8 either way at j = 0 and up to 24 at j = 4.
        y = std::trunc(pole.y + r2 * (16 + 8 * j) - (8 + 4 * j));
        g.lineTo(x, y);
      }
      ++rayCount_;
    }
}

} // namespace fallingblocks

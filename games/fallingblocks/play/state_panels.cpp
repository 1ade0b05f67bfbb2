#include "state_panels.hpp"

#include "play_layout.hpp"

#include "fallingblocks/logic/board.hpp"
#include "fallingblocks/logic/level_rules.hpp"

#include "qf/bitmap.hpp"
#include "qf/graphics.hpp"
#include "qf/input_events.hpp"

#include <algorithm>
#include <cmath>

namespace fallingblocks {

namespace {

std::shared_ptr<Label> oneLine(const PlayKit& kit, const std::string& text, int font) {
  return std::make_shared<Label>(kit.labels, text, LabelOptions{.font = font});
}

std::string text(const PlayKit& kit, int id, int language) { return std::string(kit.labels.texts.get(id, language)); }

} // namespace

void GetReady::show(int language, int levelNumber) {
  removeChildren();
  level_ = oneLine(kit_, withLevel(text(kit_, MenuText::LEVEL, language), levelNumber), FONT_ANNOUNCER);
  getReady_ = oneLine(kit_, text(kit_, MenuText::GET_READY, language), FONT_ANNOUNCER);
  getReady_->x = -getReady_->width();
  getReady_->y = level_->height() + 8;
  grDx_ = std::trunc((SCREEN_WIDTH - getReady_->width()) / 2);
  level_->x = -level_->width();
  level_->y = 0;
  lvDx_ = std::trunc((SCREEN_WIDTH - level_->width()) / 2);
  addChild(getReady_);
  addChild(level_);
  y = std::trunc((SCREEN_HEIGHT - height()) / 2);
  state_ = 0;
  kit_.host.playSfx(PlayHost::FX_HELP_SELECTED);
}

bool GetReady::update(double step, double ms) {
  switch (state_) {
  case 0:
    level_->x += (lvDx_ - level_->x) / 2 * step;
    if (level_->x >= lvDx_ - 1) {
      level_->x = lvDx_;
      kit_.host.playSfx(PlayHost::FX_HELP_SELECTED);
      state_ = 1;
    }
    break;
  case 1:
    getReady_->x += (grDx_ - getReady_->x) / 2 * step;
    if (getReady_->x >= grDx_ - 1) {
      getReady_->x = grDx_;
      waitTime_ = 200;
      kit_.host.playSfx(PlayHost::FX_READY2);
      state_ = 2;
    }
    break;
  case 2:
    waitTime_ -= ms;
    if (waitTime_ < 0) {
      lvDx_ = grDx_ = 1;
      kit_.host.playSfx(PlayHost::FX_HELP_SELECTED);
      state_ = 3;
    }
    break;
  case 3: {
    double d = lvDx_ * step;
    level_->x += d;
    lvDx_ += d;
    if (level_->x > SCREEN_WIDTH) {
      kit_.host.playSfx(PlayHost::FX_HELP_SELECTED);
      state_ = 4;
    }
    break;
  }
  case 4: {
    double d = grDx_ * step;
    getReady_->x += d;
    grDx_ += d;
    if (getReady_->x > SCREEN_WIDTH) state_ = 5;
    break;
  }
  case 5:
    removeChildren();
    level_.reset();
    getReady_.reset();
    state_ = 6;
    break;
  default: break;
  }
  return state_ >= 6;
}

void LevelCompleted::show(int language, int levelNumber, bool emptyBoard, bool noBonus) {
  removeChildren();
  graphics().clear();
  language_ = language;
  doubleCellBonus_ = emptyBoard;
  const Font& main = kit_.labels.fonts.get(FONT_MAIN);
  int L = main.getHeight(), A = kit_.labels.fonts.get(FONT_ANNOUNCER).getHeight();
  title_ = oneLine(kit_, withLevel(text(kit_, MenuText::LEVEL_COMPLETED, language), levelNumber), FONT_ANNOUNCER);
  int timeText = noBonus ? MenuText::NO_BONUS_1 : emptyBoard ? MenuText::BONUS_TIME_x2 : MenuText::BONUS_TIME;
  int cellText = noBonus ? MenuText::NO_BONUS_2 : emptyBoard ? MenuText::BONUS_EMPTY_BOARD : MenuText::BONUS_FREE_CELLS;
  bonusTime_ = oneLine(kit_, text(kit_, timeText, language), FONT_MAIN);
  bonusCells_ = oneLine(kit_, text(kit_, cellText, language), FONT_MAIN);
  std::string points = text(kit_, MenuText::POINTS, language), coinsWord = text(kit_, MenuText::COINS, language);
  bonusScore_ = std::make_shared<qf::Bitmap>(
      std::make_shared<qf::BitmapData>(main.getWidth("000 = 000000 " + points), L, true, 0));
  bonusCoins_ =
      std::make_shared<qf::Bitmap>(std::make_shared<qf::BitmapData>(main.getWidth("0:00 = 000000 |COB"), L, true, 0));
  drawTally(*bonusScore_, scoreText_, "0 " + points);
  drawTally(*bonusCoins_, coinsText_, "0 " + coinsWord);
  ok_ = std::make_shared<MenuButton>(kit_.labels, kit_.resources, kit_.cursor,
                                     MenuButtonOptions{.textId = MenuText::CONTINUE, .language = language, .width = 150});
  ok_->name = "btnLevelCompletedOk";
  auto centre = [](qf::DisplayObject& item) { item.x = std::trunc((SCREEN_WIDTH - item.width()) / 2); };
  for (qf::DisplayObject* item : {(qf::DisplayObject*)title_.get(), (qf::DisplayObject*)bonusTime_.get(),
                                  (qf::DisplayObject*)bonusCells_.get(), (qf::DisplayObject*)ok_.get()})
    centre(*item);
  title_->y = 0;
  bonusTime_->y = A + 8;
  bonusCoins_->y = A + 8 + L;
  bonusCells_->y = A + 8 + 2 * L;
  bonusScore_->y = bonusCells_->y + bonusCells_->height();
  ok_->y = bonusScore_->y + 2 * L;
  for (const qf::DisplayObject::Ptr& child :
       {qf::DisplayObject::Ptr(title_), qf::DisplayObject::Ptr(bonusTime_), qf::DisplayObject::Ptr(bonusCoins_),
        qf::DisplayObject::Ptr(bonusCells_), qf::DisplayObject::Ptr(bonusScore_), qf::DisplayObject::Ptr(ok_)})
    addChild(child);
  y = std::trunc((SCREEN_HEIGHT - height()) / 2);
  x = -SCREEN_WIDTH;
  double W = std::max(bonusTime_->width(), bonusCells_->width()), X = std::min(bonusTime_->x, bonusCells_->x);
  if (W < title_->width() - 64) {
    W = title_->width() - 64;
    X = title_->x + 32;
  }
  double top = bonusTime_->y - 4;
  graphics().beginFill(0x000000, 0.2);
  graphics().drawRoundRect(X - 8, top, W + 16, ok_->y - L - top + 16, 12);
  graphics().endFill();
  ok_->visible = false;
  ok_->on(qf::MouseEvent::CLICK, [this](qf::Event&) {
    if (ok_ && ok_->visible) finished_ = true;
  });
  dx_ = 0;
  state_ = 0;
  tbonus_ = cbonus_ = coins_ = score_ = 0;
  finished_ = false;
  if (noBonus) {
    bonusScore_->visible = bonusCoins_->visible = false;
    bonusTime_->y += L;
  }
  kit_.host.playSfx(PlayHost::FX_HELP_SELECTED);
}

void LevelCompleted::drawTally(qf::Bitmap& picture, std::string& shown, const std::string& text) {
  auto& data = *picture.bitmapData;
  const Font& main = kit_.labels.fonts.get(FONT_MAIN);
  data.fillRect({0, 0, double(data.width()), double(data.height())}, 0);
  main.draw(text, data, 0, 0);
  picture.x = std::trunc((SCREEN_WIDTH - main.getWidth(text)) / 2);
  shown = text;
}

bool LevelCompleted::update(double step, int event) {
  switch (state_) {
  case 0:
    x += std::abs(dx_ - x) / 4 * step;
    if (x >= dx_ - 1) {
      x = 0;
      ok_->alpha = 0;
      state_ = 1;
    }
    break;
  case 1: {
    std::string points = text(kit_, MenuText::POINTS, language_);
    if (event == EVENT_CELL) {
      ++cbonus_;
      score_ += doubleCellBonus_ ? BONUS_POINTS_CELL_EMPTY_BOARD : BONUS_POINTS_CELL;
      drawTally(*bonusScore_, scoreText_,
                doubleCellBonus_ ? std::to_string(score_) + " " + points
                                 : std::to_string(cbonus_) + " = " + std::to_string(score_) + " " + points);
    } else if (event == EVENT_SECOND) {
      ++tbonus_;
      coins_ += doubleCellBonus_ ? BONUS_COINS_TIME_EMPTY_BOARD : BONUS_COINS_TIME;
      int s = tbonus_ % 60;
      drawTally(*bonusCoins_, coinsText_,
                std::to_string(tbonus_ / 60) + ":" + char('0' + s / 10) + char('0' + s % 10) + " = " +
                    std::to_string(coins_) + " |COB");
    } else if (!ok_->visible) {
      ok_->visible = true;
    }
    if (ok_->visible && ok_->alpha < 1) ok_->alpha += 0.1 * step;
    if (finished_) {
      dx_ = 1;
      ok_->visible = false;
      kit_.host.playSfx(PlayHost::FX_HELP_SELECTED);
      state_ = 2;
    }
    break;
  }
  case 2: {
    double d = dx_ * step;
    x += d;
    dx_ += d;
    if (x > SCREEN_WIDTH) state_ = 3;
    break;
  }
  case 3:
    removeChildren();
    graphics().clear();
    title_.reset();
    bonusTime_.reset();
    bonusCells_.reset();
    bonusCoins_.reset();
    bonusScore_.reset();
    ok_.reset();
    state_ = 4;
    break;
  case 4:
  case 5:
    if (event != EVENT_NONE) ++state_;
    break;
  default: break;
  }
  return state_ > 5;
}

void GameOver::show(int language, int reasonTextId) {
  removeChildren();
  reason_ = std::make_shared<Label>(kit_.labels, reasonTextId, language,
                                    LabelOptions{.font = FONT_ANNOUNCER, .wrapWidth = 580, .align = ALIGN_CENTER});
  gOver_ = oneLine(kit_, text(kit_, MenuText::GAME_OVER, language), FONT_ANNOUNCER);
  ok_ = std::make_shared<MenuButton>(kit_.labels, kit_.resources, kit_.cursor,
                                     MenuButtonOptions{.textId = MenuText::ACCEPT, .language = language, .width = 200});
  ok_->name = "btnGameOverOk";
  ok_->x = std::trunc((SCREEN_WIDTH - ok_->width()) / 2);
  for (Label* label : {reason_.get(), gOver_.get()}) {
    label->scaleX = label->scaleY = 2;
    label->alpha = 0;
  }
  ok_->alpha = 0;
  // A dim veil over the board keeps the announcement readable on any rocks.
  graphics().clear();
  graphics().beginFill(0x000000, 0.35);
  graphics().drawRoundRect(PLAYFIELD_X + 8, PLAYFIELD_Y + 8, BOARD_WIDTH - 16, BOARD_HEIGHT - 16, 24);
  graphics().endFill();
  animLabel_ = reason_.get();
  addChild(reason_);
  addChild(gOver_);
  addChild(ok_);
  placeLabels();
  done_ = false;
  ok_->on(qf::MouseEvent::CLICK, [this](qf::Event&) {
    if (ok_) ok_->visible = false;
  });
}

void GameOver::placeLabels() {
  reason_->x = std::trunc((SCREEN_WIDTH - reason_->width()) / 2);
  reason_->y = std::trunc((SCREEN_HEIGHT - reason_->height()) / 2 - reason_->height());
  gOver_->x = std::trunc((SCREEN_WIDTH - gOver_->width()) / 2);
  gOver_->y = std::trunc((SCREEN_HEIGHT - gOver_->height()) / 2);
}

bool GameOver::update(double step) {
  if (done_) return true;
  double s = 0.1 * step;
  if (animLabel_ && animLabel_->scaleX > 1) {
    animLabel_->scaleX -= s;
    animLabel_->scaleY -= s;
    animLabel_->alpha = std::min(animLabel_->alpha + s, 1.0);
    if (animLabel_->scaleX < 1) {
      animLabel_->scaleX = animLabel_->scaleY = 1;
      animLabel_ = animLabel_ == reason_.get() ? gOver_.get() : nullptr;
    }
    placeLabels();
  } else if (ok_->alpha < 1) {
    ok_->y = gOver_->y + gOver_->height() + kit_.labels.fonts.get(FONT_ANNOUNCER).getHeight();
    ok_->alpha += s;
  }
  if (!ok_->visible) {
    removeChildren();
    graphics().clear();
    reason_.reset();
    gOver_.reset();
    ok_.reset();
    animLabel_ = nullptr;
    done_ = true;
    kit_.host.show3rdPartyAd();
  }
  return done_;
}

} // namespace fallingblocks

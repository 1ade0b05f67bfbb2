#pragma once
// The three announcements the play screen puts over the board while the
// board is in their state, each driven every frame until it reports that it
// has finished: the level intro, the level-end bonus tally with its
// Continue button, and the end of the game with its OK button and the
// host's interstitial.
#include "buttons.hpp"
#include "play_kit.hpp"

#include "qf/display.hpp"

#include <memory>

namespace fallingblocks {

class GetReady : public qf::Sprite {
public:
  explicit GetReady(PlayKit kit) : kit_(kit) {}
  const char* className() const override { return "GetReady"; }
  void show(int language, int levelNumber);
  bool update(double step, double ms);
  int getState() const { return state_; }

private:
  PlayKit kit_;
  std::shared_ptr<Label> level_, getReady_;
  double lvDx_ = 0, grDx_ = 0, waitTime_ = 0;
  int state_ = 6;
};

class LevelCompleted : public qf::Sprite {
public:
  enum Event : int { EVENT_NONE = 0, EVENT_SECOND = 1, EVENT_CELL = 2 };
  explicit LevelCompleted(PlayKit kit) : kit_(kit) {}
  const char* className() const override { return "LevelCompleted"; }
  void show(int language, int levelNumber, bool emptyBoard, bool noBonus);
  bool update(double step, int event);
  int getState() const { return state_; }
  const std::shared_ptr<MenuButton>& continueButton() const { return ok_; }
  // What the two tally lines show now.
  const std::string& coinsText() const { return coinsText_; }
  const std::string& scoreText() const { return scoreText_; }

private:
  void drawTally(qf::Bitmap& picture, std::string& shown, const std::string& text);
  PlayKit kit_;
  int language_ = 0;
  std::shared_ptr<Label> title_, bonusTime_, bonusCells_;
  std::shared_ptr<qf::Bitmap> bonusCoins_, bonusScore_;
  std::shared_ptr<MenuButton> ok_;
  std::string coinsText_, scoreText_;
  int state_ = 6;
  double dx_ = 0;
  bool finished_ = false, doubleCellBonus_ = false;
  int tbonus_ = 0, cbonus_ = 0, coins_ = 0, score_ = 0;
};

class GameOver : public qf::Sprite {
public:
  explicit GameOver(PlayKit kit) : kit_(kit) {}
  const char* className() const override { return "GameOver"; }
  void show(int language, int reasonTextId);
  bool update(double step);
  const std::shared_ptr<MenuButton>& okButton() const { return ok_; }

private:
  void placeLabels();
  PlayKit kit_;
  std::shared_ptr<Label> reason_, gOver_;
  Label* animLabel_ = nullptr;
  std::shared_ptr<MenuButton> ok_;
  bool done_ = false;
};

} // namespace fallingblocks

#pragma once
// One game of tri-peaks: levels dealt on the board, each against a clock of
// five minutes, with the score carried on. It takes the player's presses on
// cards and buttons, scores moves with the streak multiplier, keeps the
// one-step undo, runs the tick (floating texts, end animations, flights,
// row slides, the clock) and its panels, and tells the screen through a
// GameOutput what to play, report and store, and when the game is over.
//
// The panels are modal: while the pause, level-end, no-more-moves or
// time-up panel shows, cards and the undo take no presses.
#include "board.hpp"
#include "game_output.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace tripeaks {

// A score change rising from where the pointer was; it lives 11 ticks.
struct FloatingText {
  std::uint64_t uid = 0;
  std::string text;
  double x = 0, y = 0;
  int ticks = 0;
};

// An end animation (no more moves, time up): idle on frame 1, played once
// from frame 2 to its last frame, which the artwork decides.
struct EndAnimation {
  int lastFrame = 2;
  int frame = 1;
  bool shows() const { return frame > 1; }
};

class PeaksGame {
public:
  static constexpr std::int32_t LEVEL_TICKS = 60 * 30 * 5;
  static constexpr std::int32_t PENALTY = 100;
  static constexpr int FLOAT_TICKS = 10;
  static constexpr double FLOAT_RISE = 2;

  enum class Phase { Playing, Over, Left };

  PeaksGame(const Layout& layout, Uniform uniform, GameOutput& output, int noClearFrames, int timeUpFrames);

  // The screen's start: the level and score to start from (a stored level
  // the screen has checked), the deal, the score shown, "playing" reported.
  void start(std::int32_t level, std::int32_t score);
  void setUp();

  // The player's presses, with the pointer's position for floating texts.
  void pressCard(Card* card, double pointerX, double pointerY);
  void hover(Card* card, bool inside);
  // A press on an element by instance name ("bt_pause", "d_Play", ...).
  void pressButton(const std::string& name);
  void onGamePausing();
  void onGameResumed();
  void onGameQuitting();
  void onFrame();

  // Whether nothing flies or slides: buttons take presses.
  bool gateOpen() const { return board_.flyArr.empty() && board_.downInt == 0; }
  // Whether cards and the undo take presses: the gate is open and no panel shows.
  bool playOpen() const;
  bool undoArmed() const { return undoCard_ != nullptr; }

  void addScore(std::int32_t change, bool set = false);

  Board& board() { return board_; }
  const Board& board() const { return board_; }
  Phase phase() const { return phase_; }
  std::int32_t level() const { return level_; }
  std::int32_t score() const { return score_; }
  std::int32_t time() const { return time_; }
  std::int32_t num() const { return num_; }
  std::int32_t numBig() const { return numBig_; }
  double xxx() const { return xxx_; }
  // "1", "1.5", "2", "3", "5".
  std::string multiplierText() const;
  // Minutes and seconds left, "05:00".
  std::string clockText() const;
  int backgroundFrame() const { return int((level_ + 1) % 3) + 1; }
  bool pauseShows() const { return pause_; }
  bool levelEndShows() const { return levelEnd_; }
  std::int32_t levelBonus() const { return bonus_; }
  const EndAnimation& noClear() const { return noClear_; }
  const EndAnimation& timeUp() const { return timeUp_; }
  const std::vector<FloatingText>& floatingTexts() const { return mcTxtArr_; }

  // For tests that set up a position.
  void setTime(std::int32_t ticks) { time_ = ticks; }

private:
  void playRowCard(Card* card, int row, int slot);
  void playPileCard(Board::Pile pile);
  void toWaste(Card* card);
  void addContinue();
  void streakUpdate();
  void levelEnd();
  void loss();
  void openUndo(Card* card, int from, int slot);
  void closeUndo();
  void undo();
  void nextLevel();
  void endGame();
  bool stepEndAnimation(EndAnimation& animation);

  Board board_;
  GameOutput& output_;
  Phase phase_ = Phase::Playing;
  std::int32_t level_ = 1, score_ = 0, time_ = 0;
  std::int32_t num_ = 0, numBig_ = 0;
  double xxx_ = 1;
  bool pause_ = false, levelEnd_ = false;
  std::int32_t bonus_ = 0;
  EndAnimation noClear_, timeUp_;
  std::vector<FloatingText> mcTxtArr_;
  std::uint64_t nextTextUid_ = 1;
  double pointerX_ = 0, pointerY_ = 0;
  // The undo record: the card, where it came from (a row 0 to 5, or -1 the
  // joker pile, -2 the stock) and its slot there.
  Card* undoCard_ = nullptr;
  int undoFrom_ = 0, undoSlot_ = 0;
};

} // namespace tripeaks

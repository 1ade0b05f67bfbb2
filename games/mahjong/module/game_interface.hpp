#pragma once
// The mahjong game screen: one run from the level the saved progress holds
// to the last layout, with one clock for the whole run and the score; the
// level-complete, run-complete, time-out and pause panels; presses acted on
// by the instance name of what was pressed; state reports to the host.
// The board's rules are the model's (mahjong::Play); this draws them.
#include "pieces.hpp"
#include "play.hpp"
#include "tick_clock.hpp"

#include "qf/display.hpp"
#include "qf/events.hpp"
#include "qf/random.hpp"
#include "qf/text.hpp"
#include "qf/timers.hpp"

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace qf {
class Symbol;
class SymbolLibrary;
} // namespace qf

namespace mahjong_game {

class GameInterface : public qf::Sprite, private mahjong::PlayEvents {
public:
  static constexpr std::int32_t NEW_RUN_CLOCK = 15 * 60 * 30;
  static constexpr std::int32_t LEVEL_BONUS = 500;
  static constexpr std::int32_t HINT_COST = 100;
  static constexpr std::int32_t SHUFFLE_COST = 300;
  static constexpr std::int64_t LEVEL_END_DELAY_MS = 500;

  // The tiles, bursts and overlay come from `library`; kinds are dealt from `random`.
  GameInterface(const qf::Symbol& symbol, std::shared_ptr<const qf::SymbolLibrary> library, qf::RandomSource& random);
  ~GameInterface() override;
  const char* className() const override { return "GameInterface"; }

  std::int32_t level() const { return level_; }
  std::int32_t score() const { return score_; }
  std::int32_t time() const { return time_; }
  bool isPlay() const { return isPlay_; }
  bool levelEndPending() const { return levelEndTimer_ != 0; }
  const mahjong::Play& play() const { return play_; }

private:
  // PlayEvents
  void sound(std::string_view name) override;
  void removed(const mahjong::Tile& tile) override;
  void shuffling() override;

  void playGame();
  void tick();
  void onPressed(qf::Event& e);
  void pressTile(qf::DisplayObject& pressed);
  void afterBoardChange();
  void levelUp();
  void keepThePauseOnTop();
  void onGamePausing();
  void onGameResumed();
  void onGameQuitting();
  void nextLevel();
  void gameOver();
  void gameMenu();
  void leave(const char* label);
  void removeHostListeners();
  void addScore(std::int32_t points);
  void refreshTexts();
  void showOnTop(qf::DisplayObject& panel);
  // Panels are modal: nothing on the board takes a press while one shows.
  bool boardTakesPresses() const;

  std::weak_ptr<const qf::SymbolLibrary> library_;
  mahjong::Play play_;
  std::int32_t level_ = 1, score_ = 0, time_ = NEW_RUN_CLOCK;
  bool isPlay_ = false;
  // Whether play was on when the pause panel came: resume goes back to it.
  bool playBeforePause_ = false;
  TickClock clock_;
  qf::TimerId levelEndTimer_ = 0;

  std::shared_ptr<qf::TextField> txtTime_, txtScore_, txtLevel_;
  std::shared_ptr<qf::MovieClip> background_;
  std::shared_ptr<qf::DisplayObject> board_;
  std::shared_ptr<qf::DisplayObjectContainer> pause_, levelUp_, runComplete_, timeOut_;
  std::shared_ptr<ShufflingOverlay> shufflingOverlay_;
  std::shared_ptr<qf::Sprite> container_;
  std::unordered_map<const mahjong::Tile*, std::shared_ptr<TileView>> views_;
  qf::EventListener onPausing_, onResumed_, onQuitting_, onPress_;
};

} // namespace mahjong_game

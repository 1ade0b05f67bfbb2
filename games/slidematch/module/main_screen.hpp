#pragma once
// The slide-match game screen: the library's "Main" sprite with its texts,
// panels, buttons, goal clips and board marker, and the rules of a game
// (Game) it shows. It owns the 33 ms tick, the pointer listeners, the
// host's pause, resume and quit notices, the panels, the saved game and the
// way to the shell's "over" and "menu" screens.
#include "game.hpp"
#include "tile_view.hpp"

#include "qf/display.hpp"
#include "qf/events.hpp"
#include "qf/movie_clip.hpp"
#include "qf/text.hpp"
#include "qf/timers.hpp"

#include <array>
#include <memory>
#include <vector>

namespace qf {
class Symbol;
class SymbolLibrary;
} // namespace qf

namespace slidematch {

class Main : public qf::Sprite, private BoardEffects {
public:
  static constexpr int TICK_MS = 33;

  Main(const qf::Symbol& symbol, const qf::SymbolLibrary& library, qf::RandomSource& random);
  ~Main() override;
  const char* className() const override { return "Main"; }

  const Game& game() const { return game_; }

private:
  // BoardEffects
  void vanishAt(double x, double y, int colour) override;
  void removeSound() override;

  void init();
  void makeTiles();
  void onFrame();
  void clickEvent(qf::Event& e);
  void downEvent(qf::Event& e);
  void moveEvent(qf::Event& e);
  void upEvent(qf::Event& e);
  qf::Point boardPoint(qf::Event& e) const;
  void onGamePausing();
  void onGameResumed();
  void onGameQuitting();
  void nextLevel();
  void gameOver();
  void gameMenu();
  void leave();
  void showPanel(qf::DisplayObject& panel);
  void refresh();
  void showClock();

  const qf::SymbolLibrary& library_;
  Game game_;

  std::shared_ptr<qf::TextField> txt_level, txt_time, txt_score, levelText_;
  std::shared_ptr<qf::MovieClip> mc_time, mc_task;
  std::shared_ptr<qf::Sprite> mc_pause, mc_level;
  std::array<std::shared_ptr<qf::MovieClip>, Config::num> goalClips_;
  std::array<std::shared_ptr<qf::TextField>, Config::num> goalTexts_;
  std::shared_ptr<qf::Sprite> addMc;
  std::vector<std::shared_ptr<TileView>> tiles_; // by cell, as the board keeps them
  int shownGeneration_ = -1;

  qf::TimerId timeId = 0;
  qf::EventListener onPausing_, onResumed_, onQuitting_;
  qf::EventListener onClick_, onMove_, onDown_, onUp_;
};

} // namespace slidematch

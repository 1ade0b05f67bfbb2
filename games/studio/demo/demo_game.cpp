/*
 * Runs one round on the game screen: it takes over the saved progress, lays the tiles, counts the
 * time down on every frame and routes presses by the name of the object pressed. The host's pause
 * and resume events end in the same pause() and resume() as the screen's own buttons, and playing_
 * stops both the countdown and the taking of tiles. The ways out go through leave(), which unhooks
 * the screen before the shell moves on.
 */
#include "demo_game.hpp"

#include "studio/helpers.hpp"
#include "studio/save.hpp"
#include "studio/shell.hpp"
#include "studio/sound_output.hpp"

#include "qfgameapi/QFGameAPI.hpp"

#include "qf/input_events.hpp"
#include "qf/symbol_library.hpp"

#include <algorithm>
#include <stdexcept>

namespace QF_STUDIO_NS {

using QF_HOSTAPI_NS::QFGameAPI;
using QF_HOSTAPI_NS::QFGameEvent;

namespace {

constexpr double TILE_W = 52, TILE_H = 68;
// Dots, bamboo, characters and winds.
constexpr const char* TILE_SYMBOLS[] = {"Tile.dots", "Tile.bamboo", "Tile.character", "Tile.wind"};

} // namespace

DemoGame::DemoGame(const qf::Symbol& symbol, const qf::SymbolLibrary& library) : Sprite(symbol) {
  name = "GameInterface";
  // This check comes before the fields are read: a saved level of 0 or above the build's last one
  // starts a new run, and the values copied below are then that run's.
  if (Save::level == 0 || Save::level > Helpers::build->lastLevel) Save::startNewRun();
  level_ = Save::level;
  score_ = Save::score;
  time_ = Save::time;

  levelText_ = requireChild<qf::TextField>("txt_level");
  scoreText_ = requireChild<qf::TextField>("txt_score");
  timeText_ = requireChild<qf::TextField>("txt_time");
  for (const auto& field : {levelText_, scoreText_, timeText_}) field->mouseEnabled = false;
  for (const char* button : {"d_Pause", "d_Menu", "bt_endGame"}) requireChild<qf::DisplayObject>(button);
  board_ = requireChild<qf::Sprite>("mc_w_h");
  pause_ = requireChild<qf::Sprite>("mc_pause");
  pause_->requireChild<qf::DisplayObject>("d_back");
  buildBoard(library);

  on(qf::MouseEvent::MOUSE_DOWN, [this](qf::Event& e) { onPress(e); });
  // Kept as members because leave() needs the same listener objects to remove them.
  onFrame_ = qf::EventListener([this](qf::Event&) { tick(); });
  onPausing_ = qf::EventListener([this](qf::Event&) { pause(); });
  onResumed_ = qf::EventListener([this](qf::Event&) { resume(); });
  addEventListener(qf::Event::ENTER_FRAME, onFrame_);
  QFGameAPI::addEventListener(QFGameEvent::GAME_PAUSING, onPausing_);
  QFGameAPI::addEventListener(QFGameEvent::GAME_RESUMED, onResumed_);
  QFGameAPI::reportGameState(QFGameAPI::GAMESTATE_PLAYING);
  refresh();
  Helpers::mc = pause_;
  Helpers::setMc();
}

DemoGame::~DemoGame() = default;

// A pyramid of three layers, each centred on the one below and raised a
// little towards the upper left, as stacked tiles look from above.
void DemoGame::buildBoard(const qf::SymbolLibrary& library) {
  constexpr double pitchX = TILE_W - 2, pitchY = TILE_H - 4;
  struct Layer {
    int cols, rows;
  };
  constexpr Layer layers[] = {{10, 6}, {6, 4}, {2, 2}};
  int kind = 0;
  for (int layer = 0; layer < 3; ++layer) {
    const Layer& l = layers[layer];
    // Centres the layer on a grid of 10 by 6, then moves it 5 left and 7 up per layer. With a
    // pitch of 50 by 64, layer 1 starts at (2 * 50 - 5, 1 * 64 - 7), that is (95, 57).
    double x0 = (10 - l.cols) / 2.0 * pitchX - layer * 5, y0 = (6 - l.rows) / 2.0 * pitchY - layer * 7;
    for (int r = 0; r < l.rows; ++r)
      for (int c = 0; c < l.cols; ++c) {
        // Since 5 leaves 1 when divided by 4, the four symbols come in turn, and the layer shifts
        // the start. Each layer's tile count is a multiple of 4, so within it all four appear
        // equally often.
        const char* symbol = TILE_SYMBOLS[(kind++ * 5 + layer) % 4];
        auto t = library.requireAs<qf::Sprite>(symbol);
        t->buttonMode = true;
        t->mouseChildren = false;
        t->name = "card" + std::to_string(layer) + "_" + std::to_string(r) + "_" + std::to_string(c);
        t->x = x0 + c * pitchX;
        t->y = y0 + r * pitchY;
        board_->addChild(t);
      }
  }
}

void DemoGame::tick() {
  if (!playing_) return;
  if (time_ > 0) --time_;
  // The count is in frames, 30 to the second. Below 300 the sound plays on each whole second, from
  // 270 down to 30, and not at 0.
  if (time_ < 300 && time_ > 0 && time_ % 30 == 0) Helpers::paly("timess");
  refresh();
}

void DemoGame::refresh() {
  levelText_->setText(std::to_string(level_));
  scoreText_->setText(std::to_string(score_));
  timeText_->setText(Helpers::intToTime(time_ / 30));
}

void DemoGame::pause() {
  playing_ = false;
  raise(pause_.get());
  pause_->visible = true;
  SoundOutput::current().stopAll();
}

void DemoGame::resume() {
  pause_->visible = false;
  playing_ = true;
  SoundOutput::current().stopAll();
  if (Helpers::d_Sound) Helpers::paly(Helpers::build->gameMusic, 9999, 2);
}

// The listeners capture this, so they come off before the shell changes screen; otherwise a later
// frame or host event could call into a screen that is gone.
void DemoGame::leave(const char* label) {
  SoundOutput::current().stopAll();
  removeEventListener(qf::Event::ENTER_FRAME, onFrame_);
  QFGameAPI::getInstance()->removeEventListener(QFGameEvent::GAME_PAUSING, onPausing_);
  QFGameAPI::getInstance()->removeEventListener(QFGameEvent::GAME_RESUMED, onResumed_);
  if (auto shell = std::dynamic_pointer_cast<StudioShell>(Helpers::shell())) shell->show(label);
}

void DemoGame::onPress(qf::Event& e) {
  auto* target = dynamic_cast<qf::DisplayObject*>(e.target());
  if (!target) return;
  const std::string& pressed = target->name;
  if (pressed == "d_Pause" && playing_) {
    pause();
  } else if (pressed == "d_back") {
    resume();
  } else if (pressed == "d_Menu") {
    Save::stockpile(std::uint32_t(level_), std::uint32_t(score_), time_);
    leave(StudioShell::MENU);
  } else if (pressed == "bt_endGame") {
    Helpers::myScore = std::max(score_, 0);
    leave(StudioShell::OVER);
  } else if (pressed.rfind("card", 0) == 0 && playing_) {
    // The name in pressed belongs to the target, so it must not be read after this: the removal
    // may destroy the tile.
    board_->removeChild(target);
    score_ += 250;
    Helpers::paly("click");
    refresh();
  }
}

} // namespace QF_STUDIO_NS

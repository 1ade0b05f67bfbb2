#include "demo_game.hpp"

#include "art.hpp"

#include "studio/helpers.hpp"
#include "studio/save.hpp"
#include "studio/shell.hpp"
#include "studio/sound_output.hpp"

#include "qfgameapi/QFGameAPI.hpp"

#include "qf/input_events.hpp"

#include <algorithm>

namespace studiodemo {

using namespace art;
using namespace art::palette;
using QF_HOSTAPI_NS::QFGameAPI;
using QF_HOSTAPI_NS::QFGameEvent;

namespace {

constexpr double TILE_W = 52, TILE_H = 68;

// Dots, bamboo, characters and winds, each in its own colour and shape.
void drawFace(qf::Graphics& g, int kind) {
  switch (kind % 4) {
  case 0:
    for (auto [x, y] : std::initializer_list<std::pair<double, double>>{{16, 20}, {36, 20}, {26, 34}, {16, 48}, {36, 48}}) {
      g.beginFill(SKY);
      g.drawCircle(x, y, 6.5);
      g.endFill();
      g.beginFill(IVORY);
      g.drawCircle(x, y, 2.5);
      g.endFill();
    }
    break;
  case 1:
    for (double x : {15.0, 26.0, 37.0}) {
      g.beginFill(JADE);
      g.drawRoundRect(x - 3.5, 12, 7, 44, 6);
      g.endFill();
      g.lineStyle(1.5, shade(JADE, -0.4));
      g.moveTo(x - 3.5, 34);
      g.lineTo(x + 3.5, 34);
      g.lineStyle();
    }
    break;
  case 2:
    g.lineStyle(5, LACQUER);
    g.moveTo(12, 22);
    g.lineTo(40, 22);
    g.moveTo(26, 12);
    g.lineTo(26, 56);
    g.moveTo(14, 44);
    g.curveTo(26, 34, 38, 50);
    g.lineStyle();
    break;
  default:
    g.beginFill(INK);
    g.drawPolygon({{26, 12}, {40, 34}, {26, 56}, {12, 34}});
    g.endFill();
    g.beginFill(GOLD);
    g.drawCircle(26, 34, 6);
    g.endFill();
  }
}

std::shared_ptr<qf::Sprite> tile(int kind) {
  auto t = std::make_shared<qf::Sprite>();
  t->buttonMode = true;
  auto& g = t->graphics();
  g.beginFill(0x000000, 0.3);
  g.drawRoundRect(5, 7, TILE_W, TILE_H, 14);
  g.endFill();
  g.beginFill(shade(JADE, -0.3));
  g.drawRoundRect(3, 4, TILE_W, TILE_H, 14);
  g.endFill();
  g.beginGradientFill(vertical(0xFFFDF4, shade(IVORY, -0.12), 0, TILE_H));
  g.drawRoundRect(0, 0, TILE_W, TILE_H, 14);
  g.endFill();
  drawFace(g, kind);
  return t;
}

} // namespace

DemoGame::DemoGame() {
  name = "GameInterface";
  if (Save::level == 0 || Save::level > Helpers::build->lastLevel) Save::startNewRun();
  level_ = Save::level;
  score_ = Save::score;
  time_ = Save::time;

  auto hud = std::make_shared<qf::Shape>();
  panel(hud->graphics(), 24, 16, 976, 70, 22, TEAL);
  addChild(hud);
  addChild(caption("d_Level", 40, 24, 120, 54, 24, GOLD));
  addChild(levelText_ = valueField("txt_level", 160, 28, 80, 46, 30, IVORY));
  addChild(caption("d_Score", 260, 24, 140, 54, 24, GOLD));
  addChild(scoreText_ = valueField("txt_score", 400, 28, 140, 46, 30, IVORY));
  addChild(caption("d_Time", 560, 24, 120, 54, 24, GOLD));
  addChild(timeText_ = valueField("txt_time", 680, 28, 120, 46, 30, IVORY));
  addChild(toggle("d_Sound", true, 860, 51));
  addChild(toggle("d_Music", false, 930, 51));

  buildBoard();
  addChild(placed(std::make_shared<Button>("d_Pause", "d_Pause", 190, 56, SKY, 24), 810, 330));
  addChild(placed(std::make_shared<Button>("d_Menu", "d_Menu", 190, 56, TEAL, 24), 810, 404));
  addChild(placed(std::make_shared<Button>("bt_endGame", "d_Endgame", 190, 56, LACQUER, 24), 810, 478));

  pause_ = std::make_shared<qf::Sprite>();
  pause_->name = "mc_pause";
  auto veil = std::make_shared<qf::Shape>();
  veil->graphics().beginFill(0x000000, 0.6);
  veil->graphics().drawRect(0, 0, 1024, 600);
  veil->graphics().endFill();
  panel(veil->graphics(), 312, 130, 400, 320, 28, TEAL);
  pause_->addChild(veil);
  pause_->addChild(caption("d_Game Paused", 332, 150, 360, 70, 36, GOLD));
  pause_->addChild(toggle("d_Sound", true, 452, 270));
  pause_->addChild(toggle("d_Music", false, 572, 270));
  pause_->addChild(placed(std::make_shared<Button>("d_back", "d_Continue", 260, 64, JADE, 28), 382, 340));
  pause_->visible = false;
  addChild(pause_);

  on(qf::MouseEvent::MOUSE_DOWN, [this](qf::Event& e) { onPress(e); });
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
void DemoGame::buildBoard() {
  board_ = std::make_shared<qf::Sprite>();
  board_->name = "mc_w_h";
  board_->x = 130;
  board_->y = 130;
  constexpr double pitchX = TILE_W - 2, pitchY = TILE_H - 4;
  struct Layer {
    int cols, rows;
  };
  constexpr Layer layers[] = {{10, 6}, {6, 4}, {2, 2}};
  int kind = 0;
  for (int layer = 0; layer < 3; ++layer) {
    const Layer& l = layers[layer];
    double x0 = (10 - l.cols) / 2.0 * pitchX - layer * 5, y0 = (6 - l.rows) / 2.0 * pitchY - layer * 7;
    for (int r = 0; r < l.rows; ++r)
      for (int c = 0; c < l.cols; ++c) {
        auto t = tile((kind++ * 5 + layer) % 4);
        t->name = "card" + std::to_string(layer) + "_" + std::to_string(r) + "_" + std::to_string(c);
        t->x = x0 + c * pitchX;
        t->y = y0 + r * pitchY;
        board_->addChild(t);
      }
  }
  addChild(board_);
}

void DemoGame::tick() {
  if (!playing_) return;
  if (time_ > 0) --time_;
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
    board_->removeChild(target);
    score_ += 250;
    Helpers::paly("click");
    refresh();
  }
}

} // namespace studiodemo

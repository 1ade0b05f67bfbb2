/*
 * Shows the game's state and feeds it the timer and the pointer. The constructor binds the
 * artwork's parts, adds the board layer, starts the game and only then connects pointer and timer.
 * From there on ticks and pointer events change game_, and refresh copies the result onto tiles,
 * texts and clips. Game over and the menu button both go through leave, which cuts the timer and
 * the listeners before the shell shows another screen.
 */
#include "main_screen.hpp"

#include "studio/helpers.hpp"
#include "studio/save.hpp"
#include "studio/shell.hpp"
#include "studio/sound_output.hpp"

#include "qfgameapi/QFGameAPI.hpp"

#include "qf/input_events.hpp"
#include "qf/loop.hpp"
#include "qf/symbol_library.hpp"

#include <algorithm>

namespace slidematch {

using QF_HOSTAPI_NS::QFGameAPI;
using QF_HOSTAPI_NS::QFGameEvent;
using QF_STUDIO_NS::MainData;
using QF_STUDIO_NS::Save;
using QF_STUDIO_NS::SoundOutput;
using QF_STUDIO_NS::StudioShell;

namespace {

constexpr const char* GAME_MUSIC = "Game";
constexpr const char* REMOVE_SOUND = "Remove";

void stopAllSounds() { SoundOutput::current().stopAll(); }

// Frames count from 1, so a clock share of 0 still shows frame 1. A frame already shown is not set
// again, since refresh comes here at every tick.
void showFrame(qf::MovieClip& clip, int frame) {
  frame = std::clamp(frame, 1, clip.totalFrames());
  if (clip.currentFrame() != frame) clip.gotoAndStop(frame);
}

// Compares first because refresh runs at every tick and drag move, mostly with unchanged text.
void setText(qf::TextField& field, const std::string& text) {
  if (field.text() != text) field.setText(text);
}

} // namespace

Main::Main(const qf::Symbol& symbol, const qf::SymbolLibrary& library, qf::RandomSource& random)
    : Sprite(symbol), library_(library), game_(random, *this) {
  name = "Main";
  txt_level = requireChild<qf::TextField>("txt_level");
  txt_time = requireChild<qf::TextField>("txt_time");
  txt_score = requireChild<qf::TextField>("txt_score");
  mc_time = requireChild<qf::MovieClip>("mc_time");
  mc_task = requireChild<qf::MovieClip>("mc_task");
  mc_pause = requireChild<qf::Sprite>("mc_pause");
  mc_level = requireChild<qf::Sprite>("mc_level");
  levelText_ = mc_level->requireChild<qf::TextField>("txt");
  // These parts are looked up without being kept; clickEvent tells its buttons apart by name.
  for (const char* part : {"bt_pause", "bt_Quit", "d_Sound", "d_Music"}) requireChild<qf::DisplayObject>(part);
  for (const char* part : {"d_Sound", "d_Music", "bt_continue", "bt_menu"}) mc_pause->requireChild<qf::DisplayObject>(part);
  mc_level->requireChild<qf::DisplayObject>("bt_next");
  for (int colour = 1; colour <= Config::num; ++colour) {
    auto clip = requireChild<qf::MovieClip>("mc_" + std::to_string(colour));
    goalClips_[std::size_t(colour - 1)] = clip;
    goalTexts_[std::size_t(colour - 1)] = clip->requireChild<qf::TextField>("txt");
  }
  for (const auto& field : {txt_level, txt_time, txt_score, levelText_}) field->mouseEnabled = false;
  mc_time->stop();
  mc_task->stop();

  // The listeners are members because leave has to hand the same objects back to remove them.
  onPausing_ = qf::EventListener([this](qf::Event&) { onGamePausing(); });
  onResumed_ = qf::EventListener([this](qf::Event&) { onGameResumed(); });
  onQuitting_ = qf::EventListener([this](qf::Event&) { onGameQuitting(); });
  QFGameAPI::addEventListener(QFGameEvent::GAME_PAUSING, onPausing_);
  QFGameAPI::addEventListener(QFGameEvent::GAME_RESUMED, onResumed_);
  QFGameAPI::addEventListener(QFGameEvent::GAME_QUITTING, onQuitting_);

  // The board layer over the artwork, at the marker, seen through the mask.
  auto marker = requireChild<qf::DisplayObject>("mc_");
  auto mask = requireChild<qf::DisplayObject>("mc_mask");
  // Tile views and vanish clips are children of this layer, so the coordinates of the game's tiles
  // apply to them directly. It has to exist before the first refresh, which fills it.
  addMc = std::make_shared<qf::Sprite>();
  addMc->name = "addMc";
  addMc->x = marker->x;
  addMc->y = marker->y;
  addChild(addMc);
  addMc->setMask(mask);
  // The panels stand over the board.
  raise(mc_level.get());
  raise(mc_pause.get());

  // start fills the board that refresh reads, so it comes first.
  game_.start(Save::level, Save::score);
  refresh();

  onClick_ = qf::EventListener([this](qf::Event& e) { clickEvent(e); });
  onMove_ = qf::EventListener([this](qf::Event& e) { moveEvent(e); });
  onDown_ = qf::EventListener([this](qf::Event& e) { downEvent(e); });
  onUp_ = qf::EventListener([this](qf::Event& e) { upEvent(e); });
  // A press goes to two listeners: clickEvent looks for buttons, downEvent for board tiles.
  addEventListener(qf::MouseEvent::MOUSE_DOWN, onClick_);
  addEventListener(qf::MouseEvent::MOUSE_MOVE, onMove_);
  addEventListener(qf::MouseEvent::MOUSE_DOWN, onDown_);
  addEventListener(qf::MouseEvent::MOUSE_UP, onUp_);
  // Leaving the screen counts as a release, so a grabbed line is not left hanging.
  addEventListener(qf::MouseEvent::ROLL_OUT, onUp_);

  timeId = qf::Loop::instance().timers().setInterval(TICK_MS, [this] { onFrame(); }, this);

  MainData::mc = mc_pause;
  MainData::setMc();
}

// The timer calls back into this object and must not outlive it. After leave it has already been
// cancelled once.
Main::~Main() { qf::Loop::instance().timers().cancel(timeId); }

// The burst takes a light shade of the colour that vanishes.
void Main::vanishAt(double x, double y, int colour) {
  static constexpr std::uint32_t SHADES[] = {0xFF8A80, 0xFFB866, 0xFFE680, 0x8CEB9A, 0x8CC8FF, 0xD2A8FF, 0xFFA8D6};
  auto clip = library_.requireAs<VanishClip>("Vanish");
  clip->x = x;
  clip->y = y;
  if (colour >= 1 && colour <= Config::num) {
    // Each multiplier is one byte of the shade over 255: colour 2, 0xFFB866, gives 1, about 0.72
    // and 0.4. A colour outside 1 to 7 leaves the clip untinted.
    std::uint32_t rgb = SHADES[colour - 1];
    clip->colorTransform.redMultiplier = double((rgb >> 16) & 255) / 255;
    clip->colorTransform.greenMultiplier = double((rgb >> 8) & 255) / 255;
    clip->colorTransform.blueMultiplier = double(rgb & 255) / 255;
  }
  addMc->addChild(clip);
}

void Main::removeSound() { MainData::paly(REMOVE_SOUND, 1); }

void Main::init() {
  game_.init();
  refresh();
}

// The board layer is made anew at each level start: the previous level's
// tiles and any vanish still playing go with it.
void Main::makeTiles() {
  addMc->removeChildren();
  tiles_.clear();
  // Starting at -1 takes in the ghost line, which makes 9 by 9 views. refresh reads tiles_ with a
  // running index, so both loops must walk the cells in the same order.
  for (int col = -1; col < COLS; ++col)
    for (int row = -1; row < ROWS; ++row) {
      auto view = library_.requireAs<TileView>("Cards");
      // downEvent hands this name to the board to find the pressed tile.
      view->name = Cell{col, row}.key();
      // The ghost line only shows what wraps around; it takes no press.
      view->mouseEnabled = col >= 0 && row >= 0;
      addMc->addChild(view);
      tiles_.push_back(view);
    }
  shownGeneration_ = game_.board.generation();
}

// Copies the whole state each time instead of tracking changes, so callers need only change game_
// and call this. A new board generation gets new views first, or the loop below would go on using
// those of the previous level.
void Main::refresh() {
  if (shownGeneration_ != game_.board.generation()) makeTiles();
  std::size_t i = 0;
  for (int col = -1; col < COLS; ++col)
    for (int row = -1; row < ROWS; ++row) tiles_[i++]->show(*game_.board.at(col, row));
  const Goals& goals = game_.goals;
  setText(*txt_score, std::to_string(goals.shownScore));
  setText(*txt_level, std::to_string(game_.level));
  for (int colour = 1; colour <= Config::num; ++colour) {
    auto c = std::size_t(colour - 1);
    goalClips_[c]->visible = goals.goalShown[c];
    setText(*goalTexts_[c], goals.goalText(colour));
  }
  showFrame(*mc_task, goals.progressFrame);
  mc_pause->visible = game_.pausePanel;
  mc_level->visible = game_.levelPanel;
  showClock();
}

void Main::showClock() {
  showFrame(*mc_time, game_.clockFrame());
  // The clock counts ticks, 30 to the second: 4500 are shown as 150 seconds.
  setText(*txt_time, MainData::intToTime(game_.time / 30));
}

void Main::onFrame() {
  switch (game_.onFrame()) {
  case Game::Tick::Halted: return;
  case Game::Tick::LevelComplete:
    showPanel(*mc_level);
    // The bonus is shown in ticks, the same number that was added to the score.
    setText(*levelText_, std::to_string(game_.bonus));
    break;
  case Game::Tick::GameOver:
    // The last state is drawn before gameOver leaves the screen.
    refresh();
    gameOver();
    return;
  case Game::Tick::Running: break;
  }
  refresh();
}

void Main::showPanel(qf::DisplayObject& panel) {
  raise(&panel);
  panel.visible = true;
}

// Goes by the name of the pressed object itself, so a button must be the event's target to be
// recognised. Pause, continue and quit use the same handlers as the host's notices, so either way
// has the same effect.
void Main::clickEvent(qf::Event& e) {
  auto* target = dynamic_cast<qf::DisplayObject*>(e.target());
  if (!target) return;
  const std::string& pressed = target->name;
  if (pressed == "bt_menu") {
    gameMenu();
  } else if (pressed == "bt_pause") {
    onGamePausing();
  } else if (pressed == "bt_continue") {
    onGameResumed();
  } else if (pressed == "bt_next") {
    nextLevel();
  } else if (pressed == "bt_Quit") {
    onGameQuitting();
    QFGameAPI::requestQuit();
  }
}

// Turns the stage position into the board layer's coordinates, in which the drag measures. Takes
// mouse events only, since the converted event is used directly.
qf::Point Main::boardPoint(qf::Event& e) const {
  auto* mouse = e.as<qf::MouseEvent>();
  return addMc->globalToLocal({mouse->stageX, mouse->stageY});
}

void Main::downEvent(qf::Event& e) {
  Cards* tile = nullptr;
  // The parent test admits only views on the board layer, whose names are cell keys. A press on
  // something else passes null, which the drag ignores.
  if (auto* view = dynamic_cast<TileView*>(e.target()))
    if (view->parent() == addMc.get()) tile = game_.board.find(view->name);
  qf::Point p = boardPoint(e);
  game_.press(tile, p.x, p.y);
  refresh();
}

void Main::moveEvent(qf::Event& e) {
  // Without a held tile a pointer move changes nothing, so the refresh is spared.
  if (!game_.drag.pressed()) return;
  qf::Point p = boardPoint(e);
  game_.move(p.x, p.y);
  refresh();
}

void Main::upEvent(qf::Event&) {
  if (!game_.drag.pressed()) return;
  game_.release();
  refresh();
}

void Main::onGamePausing() {
  // The flag halts the game's tick, so the clock, the countdowns and the falls all stand still
  // behind the panel.
  game_.pausePanel = true;
  showPanel(*mc_pause);
  stopAllSounds();
}

void Main::onGameResumed() {
  game_.pausePanel = false;
  mc_pause->visible = false;
  stopAllSounds();
  // Music stays off while the level panel still shows; nextLevel starts it again.
  if (!game_.levelPanel && MainData::Musicflag) MainData::paly(GAME_MUSIC, 9999, 2);
}

void Main::onGameQuitting() { stopAllSounds(); }

void Main::nextLevel() {
  // The level is raised here so that the save gets the new number, together with the score that
  // already holds the bonus. init then sets the level up; Game::nextLevel would raise it a second
  // time.
  ++game_.level;
  Save::stockpile(std::uint32_t(game_.level), std::uint32_t(game_.goals.score), 0);
  init();
  if (MainData::Musicflag) {
    stopAllSounds();
    MainData::paly(GAME_MUSIC, 9999, 2);
  }
}

void Main::gameOver() {
  QFGameAPI::show3rdPartyAd("", "");
  stopAllSounds();
  Save::out();
  // The screen is cut off from timer, pointer and host first, and the score is handed over before
  // the shell is asked for the closing screen that follows.
  leave();
  MainData::myScore = game_.goals.score;
  if (auto shell = std::dynamic_pointer_cast<StudioShell>(MainData::shell())) shell->show(StudioShell::OVER);
}

// Unlike gameOver this makes no call to Save and hands over no score.
void Main::gameMenu() {
  stopAllSounds();
  leave();
  if (auto shell = std::dynamic_pointer_cast<StudioShell>(MainData::shell())) shell->show(StudioShell::MENU);
}

// The timer, the pointer listeners and the host's notices: a screen that
// was left never reacts again.
void Main::leave() {
  qf::Loop::instance().timers().cancel(timeId);
  // Each removal must match an adding in the constructor by type and listener; onUp_ was added for
  // two types and is removed for both.
  removeEventListener(qf::MouseEvent::MOUSE_DOWN, onClick_);
  removeEventListener(qf::MouseEvent::MOUSE_MOVE, onMove_);
  removeEventListener(qf::MouseEvent::MOUSE_DOWN, onDown_);
  removeEventListener(qf::MouseEvent::MOUSE_UP, onUp_);
  removeEventListener(qf::MouseEvent::ROLL_OUT, onUp_);
  auto api = QFGameAPI::getInstance();
  api->removeEventListener(QFGameEvent::GAME_PAUSING, onPausing_);
  api->removeEventListener(QFGameEvent::GAME_RESUMED, onResumed_);
  api->removeEventListener(QFGameEvent::GAME_QUITTING, onQuitting_);
}

} // namespace slidematch

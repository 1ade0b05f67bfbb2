/*
 * Runs the game screen: presses, clock ticks and host events come in, the model changes, and the
 * tile views are redrawn from it. A press goes from `onPressed` to the model, which reports
 * removed tiles, sounds and shuffles back through the event overrides; `afterBoardChange` then
 * refreshes the views and starts the level-end delay if the level is over. `isPlay_` gates both
 * the clock and the board, and is off during a pause, the delay and the end panels. `playGame`
 * builds each level anew, and `leave` takes down the listeners and timers before the shell moves
 * on.
 */
#include "game_interface.hpp"

#include "studio/helpers.hpp"
#include "studio/save.hpp"
#include "studio/shell.hpp"
#include "studio/sound_output.hpp"

#include "qfgameapi/QFGameAPI.hpp"

#include "qf/input_events.hpp"
#include "qf/loop.hpp"
#include "qf/symbol_library.hpp"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace mahjong_game {

using QF_HOSTAPI_NS::QFGameAPI;
using QF_HOSTAPI_NS::QFGameEvent;
using QF_STUDIO_NS::Helpers;
using QF_STUDIO_NS::Save;
using QF_STUDIO_NS::SoundOutput;
using QF_STUDIO_NS::StudioShell;

namespace {

void stopAllSounds() { SoundOutput::current().stopAll(); }

// Searching backwards from position 0 can match at the start alone, so the rest of the string is
// not scanned.
bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

} // namespace

GameInterface::GameInterface(const qf::Symbol& symbol, std::shared_ptr<const qf::SymbolLibrary> library,
                             qf::RandomSource& random)
    : Sprite(symbol), library_(library), play_(random, *this), clock_([this] { tick(); }) {
  name = "GameInterface";
  txtTime_ = requireChild<qf::TextField>("txt_time");
  txtScore_ = requireChild<qf::TextField>("txt_score");
  txtLevel_ = requireChild<qf::TextField>("txt_level");
  // The texts let the mouse through, so a press on one goes to what lies beneath it.
  for (const auto& field : {txtTime_, txtScore_, txtLevel_}) field->mouseEnabled = false;
  // Looked up but not kept: `onPressed` recognises these by name, so the lookup just makes sure
  // they are there.
  for (const char* button : {"bt_hint", "bt_shuaxin", "d_Pause", "d_Sound", "d_Music"})
    requireChild<qf::DisplayObject>(button);
  background_ = requireChild<qf::MovieClip>("mc_beijing");
  board_ = requireChild<qf::DisplayObject>("mc_w_h");
  pause_ = requireChild<qf::DisplayObjectContainer>("mc_pause");
  pause_->requireChild<qf::DisplayObject>("d_back");
  levelUp_ = requireChild<qf::DisplayObjectContainer>("mc_LevelUp");
  levelUp_->requireChild<qf::DisplayObject>("bt_levelup");
  levelUp_->requireChild<qf::TextField>("text");
  runComplete_ = requireChild<qf::DisplayObjectContainer>("mc_tongguan");
  runComplete_->requireChild<qf::TextField>("text");
  timeOut_ = requireChild<qf::DisplayObjectContainer>("mc_timeOut");
  shufflingOverlay_ = requireChild<ShufflingOverlay>("mc_shuffling");
  // Tiles and bursts are created by name during play, so a library without them fails here and not
  // in the middle of a level.
  for (const char* symbolName : {"Card", "Bobm"})
    if (!library->hasSymbol(symbolName)) throw std::runtime_error(std::string("mahjong: the library has no ") + symbolName);

  // The listeners are members because removing one later takes the same object that was added.
  onPausing_ = qf::EventListener([this](qf::Event&) { onGamePausing(); });
  onResumed_ = qf::EventListener([this](qf::Event&) { onGameResumed(); });
  onQuitting_ = qf::EventListener([this](qf::Event&) { onGameQuitting(); });
  QFGameAPI::addEventListener(QFGameEvent::GAME_PAUSING, onPausing_);
  QFGameAPI::addEventListener(QFGameEvent::GAME_RESUMED, onResumed_);
  QFGameAPI::addEventListener(QFGameEvent::GAME_QUITTING, onQuitting_);

  // A saved level outside the layouts starts a new run.
  if (Save::level < 1 || Save::level > mahjong::LEVELS) {
    level_ = 1;
    score_ = 0;
    // 15 x 60 x 30 = 27000 ticks, a quarter of an hour at 30 ticks a second.
    time_ = NEW_RUN_CLOCK;
  } else {
    level_ = Save::level;
    score_ = Save::score;
    time_ = Save::time;
  }
  if (auto quit = getChildByName("d_Quit")) quit->visible = QFGameAPI::config && QFGameAPI::config->showQuitButtons;
  stopAllSounds();
  onPress_ = qf::EventListener([this](qf::Event& e) { onPressed(e); });
  addEventListener(qf::MouseEvent::MOUSE_DOWN, onPress_);
  // The clock can start before the board is dealt: its ticks come from the loop, and `tick`
  // returns at once until `playGame` sets `isPlay_`.
  clock_.start();
  playGame();
  Helpers::mc = pause_;
  Helpers::setMc();
}

// The pending level-end callback holds `this`, so it must not outlive the screen. `clock_` cancels
// its own timer when it is destroyed.
GameInterface::~GameInterface() {
  if (levelEndTimer_) qf::Loop::instance().timers().cancel(levelEndTimer_);
  removeHostListeners();
}

// After the host's dispose there is no API to remove them from: it has
// removed them itself.
void GameInterface::removeHostListeners() {
  std::shared_ptr<QFGameAPI> api;
  try {
    api = QFGameAPI::getInstance();
  } catch (const QF_HOSTAPI_NS::QFGameAPIError&) {
    return;
  }
  api->removeEventListener(QFGameEvent::GAME_PAUSING, onPausing_);
  api->removeEventListener(QFGameEvent::GAME_RESUMED, onResumed_);
  api->removeEventListener(QFGameEvent::GAME_QUITTING, onQuitting_);
}

// ---- the board's news ----

void GameInterface::sound(std::string_view name) { Helpers::paly(std::string(name)); }

// `Play::press` calls this for both tiles of a match. The burst takes its place from the view, so
// the view is dropped last; after that `views_` has no entry for the tile and a press can no
// longer find it.
void GameInterface::removed(const mahjong::Tile& tile) {
  auto view = views_.find(&tile);
  if (view == views_.end()) return;
  if (auto library = library_.lock()) {
    auto burst = library->requireAs<qf::DisplayObject>("Bobm");
    burst->x = view->second->x;
    burst->y = view->second->y;
    container_->addChild(burst);
  }
  container_->removeChild(view->second.get());
  views_.erase(view);
}

void GameInterface::shuffling() {
  // `playGame` adds each level's container above the children already there, so the overlay has to
  // be raised to be seen over the tiles.
  raise(shufflingOverlay_.get());
  shufflingOverlay_->run();
}

// ---- the level ----

void GameInterface::playGame() {
  if (container_) removeChild(container_.get());
  // The views are keyed by tile address, so they go before `start` rebuilds the board and those
  // addresses stop meaning anything.
  views_.clear();
  container_ = std::make_shared<qf::Sprite>();
  container_->name = "container";
  addChild(container_);
  for (const auto& panel : {runComplete_, timeOut_, levelUp_, pause_}) panel->visible = false;
  background_->gotoAndStop(level_);

  // Comes before the views are made, so each view is first drawn with the kind the deal gave its
  // tile.
  play_.start(level_);
  auto library = library_.lock();
  if (!library) throw std::runtime_error("mahjong: the game screen outlived its library");
  for (mahjong::Tile* tile : play_.board().placed()) {
    auto view = library->requireAs<TileView>("Card");
    // Named by its place, which a scripted run reads from the dump.
    view->name =
        "card_" + std::to_string(tile->layer) + "_" + std::to_string(tile->row) + "_" + std::to_string(tile->column);
    view->show(*tile);
    // Later children lie on top, so adding in the order of `placed` puts upper layers over lower
    // ones.
    container_->addChild(view);
    views_[tile] = view;
  }
  // Centres the tiles in the board's box. Their bounds need not begin at 0 in the container, hence
  // the last subtraction: with a box at 100 of width 800 and tiles at 75 of width 600, x is 100 +
  // 100 - 75 = 125, and the tiles' left edge lands on 200.
  qf::Rect tiles = container_->getBounds(container_.get());
  qf::Rect box = board_->getBounds(this);
  container_->x = box.x + (box.width - tiles.width) / 2 - tiles.x;
  container_->y = box.y + (box.height - tiles.height) / 2 - tiles.y;
  refreshTexts();
  // A deal can end the level at once. It then takes the same delayed way out as a level played to
  // its end, without reporting play to the host.
  if (play_.outcome() == mahjong::Outcome::LevelOver) {
    afterBoardChange();
    return;
  }
  isPlay_ = true;
  QFGameAPI::reportGameState(QFGameAPI::GAMESTATE_PLAYING);
}

// Redraws every tile on the board, not just the pressed one, since one move can change markers,
// highlights and kinds elsewhere.
void GameInterface::afterBoardChange() {
  for (const mahjong::Tile* tile : play_.board().placed())
    if (auto view = views_.find(tile); view != views_.end()) view->second->show(*tile);
  // A level end already pending is not scheduled again; a second `levelUp` would skip a level and
  // pay the bonus twice.
  if (play_.outcome() != mahjong::Outcome::LevelOver || levelEndTimer_) return;
  isPlay_ = false;
  levelEndTimer_ = qf::Loop::instance().timers().setTimeout(LEVEL_END_DELAY_MS, [this] {
    // Zeroed first because the id is spent, and a nonzero id means that a level end is still to
    // come.
    levelEndTimer_ = 0;
    levelUp();
  }, this);
}

// The level number moves on before the panel shows, so `nextLevel` saves and deals `level_` as it
// stands. After level 17 it is 18, which is past the layouts and ends the run.
void GameInterface::levelUp() {
  ++level_;
  addScore(LEVEL_BONUS);
  if (level_ > mahjong::LEVELS) {
    showOnTop(*runComplete_);
    runComplete_->requireChild<qf::TextField>("text")->setText(std::to_string(LEVEL_BONUS));
    keepThePauseOnTop();
    return;
  }
  levelUp_->visible = true;
  QFGameAPI::reportGameState(QFGameAPI::GAMESTATE_LEVEL_END);
  showOnTop(*levelUp_);
  levelUp_->requireChild<qf::TextField>("text")->setText(std::to_string(LEVEL_BONUS));
  keepThePauseOnTop();
}

// A level that ends while the game is paused shows its panel under the
// pause panel: the player resumes first.
void GameInterface::keepThePauseOnTop() {
  if (pause_->visible) raise(pause_.get());
}

void GameInterface::nextLevel() {
  // Saves the level about to begin, so a screen opened later starts there. A negative score goes
  // in as its 32-bit pattern: -300 becomes 4294966996.
  Save::stockpile(std::uint32_t(level_), std::uint32_t(score_), time_);
  if (container_) removeChild(container_.get());
  container_.reset();
  views_.clear();
  QFGameAPI::reportGameState(QFGameAPI::GAMESTATE_LEVEL_SELECT);
  playGame();
}

// ---- the clock ----

void GameInterface::tick() {
  if (!isPlay_) return;
  // The guard keeps a saved clock of 0 from going below zero; such a run times out on its first
  // tick.
  if (time_ > 0) --time_;
  if (time_ <= 0) {
    isPlay_ = false;
    showOnTop(*timeOut_);
    // Reached once per time-out, because `isPlay_` is now off and later ticks return early.
    Save::out();
  } else if (time_ < 300 && time_ % 30 == 0) {
    Helpers::paly("timess");
  }
  refreshTexts();
}

// The saved score may be any 32-bit number the store held: the score stops
// at the ends of the range instead of wrapping.
void GameInterface::addScore(std::int32_t points) {
  constexpr std::int64_t lowest = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t highest = std::numeric_limits<std::int32_t>::max();
  // The sum is made in 64 bits so that it cannot overflow before the clamp: 2147483600 + 250 gives
  // 2147483647.
  score_ = std::int32_t(std::clamp(std::int64_t(score_) + points, lowest, highest));
}

void GameInterface::refreshTexts() {
  // Whole seconds, rounded down: 299 ticks show as 9 seconds, and the last 29 ticks as 0 while
  // play still goes on.
  txtTime_->setText(Helpers::intToTime(time_ / 30));
  txtLevel_->setText(std::to_string(level_));
  txtScore_->setText(std::to_string(score_));
}

// ---- presses ----

bool GameInterface::boardTakesPresses() const {
  if (!isPlay_) return false;
  for (const auto& panel : {pause_, levelUp_, runComplete_, timeOut_})
    if (panel->visible) return false;
  return true;
}

// One listener on the screen serves the buttons, the panels and the tiles. A press on a tile
// arrives with the tile view itself as target, because the view shuts its children off from the
// mouse.
void GameInterface::onPressed(qf::Event& e) {
  auto* target = dynamic_cast<qf::DisplayObject*>(e.target());
  if (!target) return;
  const std::string& pressed = target->name;
  if (pressed == "d_Pause") {
    if (boardTakesPresses()) onGamePausing();
  } else if (pressed == "d_Quit") {
    stopAllSounds();
    QFGameAPI::requestQuit();
  } else if (pressed == "d_Menu") {
    gameMenu();
  } else if (pressed == "bt_levelup") {
    // Once the next level has begun the panel is hidden, so a repeated press cannot save and deal
    // again.
    if (levelUp_->visible) nextLevel();
  } else if (pressed == "d_back") {
    onGameResumed();
  } else if (pressed == "bt_endGame") {
    gameOver();
  } else if (pressed == "bt_shuaxin") {
    if (!boardTakesPresses()) return;
    // The cost may take the score below zero: a shuffle at 100 leaves -200.
    addScore(-SHUFFLE_COST);
    play_.paidShuffle();
    afterBoardChange();
  } else if (pressed == "bt_hint") {
    if (!boardTakesPresses()) return;
    addScore(-HINT_COST);
    // Selection and hint share one highlight flag per tile. Were a selected tile also hinted,
    // clearing the hint would put out the selection's highlight too.
    play_.clearSelection();
    play_.showHint();
    afterBoardChange();
  } else if (startsWith(pressed, "card")) {
    if (boardTakesPresses()) pressTile(*target);
  }
}

void GameInterface::pressTile(qf::DisplayObject& pressed) {
  for (mahjong::Tile* tile : play_.board().placed()) {
    auto view = views_.find(tile);
    if (view == views_.end() || view->second.get() != &pressed) continue;
    // A blocked tile keeps the selection and the hint as they were.
    if (!play_.board().markFree(*tile)) return;
    if (play_.press(*tile) == mahjong::Press::Matched) addScore(mahjong::Play::PAIR_SCORE);
    afterBoardChange();
    // A match takes tiles off the board, so the walk over its tiles ends here instead of going on
    // through a changed list.
    return;
  }
}

// A panel made visible but not raised would lie under the tiles, whose container was added after
// it.
void GameInterface::showOnTop(qf::DisplayObject& panel) {
  panel.visible = true;
  raise(&panel);
}

// ---- pause, resume, quit ----

void GameInterface::onGamePausing() {
  // A second pause while the panel is up, from the host for instance, keeps the first answer; by
  // then `isPlay_` is off and would be recorded as false.
  if (!pause_->visible) playBeforePause_ = isPlay_;
  isPlay_ = false;
  showOnTop(*pause_);
  stopAllSounds();
}

void GameInterface::onGameResumed() {
  pause_->visible = false;
  // Back to play only if play was on at the pause: never under a panel of
  // the level's or the run's end, nor during the level-end delay.
  bool panelShows = levelUp_->visible || runComplete_->visible || timeOut_->visible;
  isPlay_ = playBeforePause_ && !panelShows && !levelEndTimer_;
  playBeforePause_ = false;
  stopAllSounds();
  if (Helpers::d_Sound) Helpers::paly(Helpers::build->gameMusic, 9999, 2);
}

void GameInterface::onGameQuitting() {
  stopAllSounds();
  // Keeps the level-complete panel from coming up while the game quits. The id is zeroed so that
  // the destructor does not cancel it again.
  if (levelEndTimer_) qf::Loop::instance().timers().cancel(levelEndTimer_);
  levelEndTimer_ = 0;
}

// ---- the ways off the screen ----

void GameInterface::gameOver() {
  stopAllSounds();
  // Hints and shuffles can leave the score negative; the result handed on is at least 0.
  Helpers::myScore = std::max(score_, 0);
  leave(StudioShell::OVER);
}

void GameInterface::gameMenu() {
  stopAllSounds();
  leave(StudioShell::MENU);
}

// Presses, ticks, the level-end timer and the host's events are all cut off before the shell shows
// the next screen, so none of them acts on one that has been left.
void GameInterface::leave(const char* label) {
  isPlay_ = false;
  removeEventListener(qf::MouseEvent::MOUSE_DOWN, onPress_);
  clock_.stop();
  if (levelEndTimer_) qf::Loop::instance().timers().cancel(levelEndTimer_);
  levelEndTimer_ = 0;
  removeHostListeners();
  Helpers::remove();
  if (auto shell = std::dynamic_pointer_cast<StudioShell>(Helpers::shell())) shell->show(label);
}

} // namespace mahjong_game

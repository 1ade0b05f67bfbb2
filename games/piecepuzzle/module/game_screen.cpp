/*
 * Shows the running puzzle and feeds it input: pointer events and timer ticks go into PuzzleGame,
 * whose reports come back to the event methods here and move clips, covers and sounds. The rules
 * own the state of the cells, and syncCells() copies it onto the clips. The constructor binds
 * children and builds listeners, start() attaches them and begins play, and shutdown() must run
 * before the screen goes, as the stage and the timers hold callbacks into it.
 */
#include "game_screen.hpp"

#include "clips.hpp"
#include "main_shell.hpp"
#include "parts.hpp"
#include "sounds.hpp"

#include "qfgameapi/QFGameAPI.hpp"

#include "qf/input_events.hpp"
#include "qf/loop.hpp"
#include "qf/random.hpp"
#include "qf/stage.hpp"
#include "qf/text.hpp"
#include "qf/tween.hpp"

#include <algorithm>

namespace piecepuzzle {

using QF_HOSTAPI_NS::QFGameAPI;
using qf::TweenProperty;

namespace {

constexpr double COVER_CLOSED = 36, COVER_MS = 300;
constexpr double GAME_OVER_COVER_ALPHA = 0.7;
constexpr double PANEL_SHOWN_Y = 305, PANEL_HIDDEN_Y = -312;
constexpr std::int64_t BLOCKER_MS = 5;

// The name of a cell: "gr" board "_btn_" row "_" column.
std::string cellName(int board, int row, int column) {
  return "gr" + std::to_string(board) + "_btn_" + std::to_string(row) + "_" + std::to_string(column);
}

// Boards, rows and columns count from 1, the array from 0: {1,1,1} gives 0, {1,2,1} gives SIDE and
// {2,1,1} gives SIDE * SIDE. A 0 in the ref would reach another cell or leave the array.
std::size_t indexOf(CellRef ref) {
  return std::size_t(((ref.board - 1) * SIDE + ref.row - 1) * SIDE + ref.column - 1);
}

} // namespace

GameScreen::GameScreen(main& shell) : shell_(shell), game_(*this) {
  for (int b = 1; b <= BOARDS; ++b)
    for (int r = 1; r <= SIDE; ++r)
      for (int c = 1; c <= SIDE; ++c) {
        Cell& cell = cells_[indexOf({b, r, c})];
        cell.ref = {b, r, c};
        cell.clip = shell_.requireChild<PuzzleCell>(cellName(b, r, c));
        // The listeners refer into cells_, so the screen must stay at one address for as long as
        // they can fire.
        cell.over = qf::EventListener([this, &cell](qf::Event&) { rollMe(cell); });
        cell.out = qf::EventListener([this, &cell](qf::Event&) { rollMeOut(cell); });
        cell.click = qf::EventListener([this, &cell](qf::Event&) { clickMe(cell); });
        cell.release = cell.click;
      }
  generator_ = shell_.requireChild<PieceClip>("generator");
  mousepiece_ = shell_.requireChild<PieceClip>("mousepiece");
  scorePopup_ = shell_.requireChild<qf::Sprite>("score");
  scorePopupText_ = scorePopup_->requireChild<qf::TextField>("score");
  tfScore_ = shell_.requireChild<qf::TextField>("tf_score");
  auto lev = shell_.requireChild<qf::Sprite>("lev");
  lev_ = lev;
  tfLevel_ = lev->requireChild<qf::TextField>("tf_level");
  auto timing = shell_.requireChild<qf::Sprite>("timing");
  scaler_ = timing->requireChild<qf::Sprite>("scaler");
  rubish_ = shell_.requireChild<qf::Sprite>("rubish");
  podklad_ = shell_.requireChild<qf::Sprite>("podklad");
  bll_ = shell_.requireChild<qf::Sprite>("bll");
  gameOverPanel_ = shell_.requireChild<qf::Sprite>("mcGameOver");
  gameOverScore_ = gameOverPanel_->requireChild<qf::TextField>("score");
  extraAmount_ = shell_.requireChild<BonusPopupClip>("extra_amount");
  // The displays let a click through to the table, where it is a throw.
  qf::InteractiveObject* displays[] = {tfScore_.get(), lev.get(), timing.get(), scorePopup_.get()};
  for (qf::InteractiveObject* display : displays) letPointerThrough(*display);
  // The trash takes a click as a whole.
  rubish_->mouseChildren = false;
  onMove_ = qf::EventListener([this](qf::Event&) { onPointerMove(); });
  onRelease_ = qf::EventListener([this](qf::Event&) { hidePointerPiece(); });
  onDiscard_ = qf::EventListener([this](qf::Event&) { game_.discard(); });
}

GameScreen::~GameScreen() { shutdown(); }

GameScreen::Cell& GameScreen::cellAt(CellRef ref) { return cells_[indexOf(ref)]; }

// active_ goes up first because hold(), onPointerMove() and shutdown() return at once without it.
// syncCells() comes after game_.start() so that the clips follow the new game.
void GameScreen::start() {
  active_ = true;
  visibility_ = 0.5;
  auto gen = std::make_unique<SeededRand>(gameSeed(qf::Random::next()));
  shell_.setAudio(1);
  mousepiece_->mouseEnabled = false;
  mousepiece_->mouseChildren = false;
  mousepiece_->visible = false;
  setBlocker(false);
  auto close = gameOverPanel_->requireChild<qf::Sprite>("btnClose");
  close->buttonMode = true;
  close->mouseChildren = false;
  close->on(qf::MouseEvent::CLICK, [this](qf::Event&) { returnToMenu(); });

  stage()->addEventListener(qf::MouseEvent::MOUSE_MOVE, onMove_);
  stage()->addEventListener(qf::MouseEvent::MOUSE_UP, onRelease_);
  setDiscards(true);
  auto button = [this](const char* name) {
    auto b = shell_.requireChild<qf::Sprite>(name);
    b->buttonMode = true;
    return b;
  };
  button("btnExit")->on(qf::MouseEvent::CLICK, [this](qf::Event&) { exitGame(); });
  button("btnMute")->on(qf::MouseEvent::CLICK, [this](qf::Event&) { shell_.mute(); });
  button("btnPause")->on(qf::MouseEvent::CLICK, [this](qf::Event&) { shell_.devicePause(); });
  startTick();
  for (int i = 1; i <= START_LIVES; ++i) rubish_->requireChild<qf::Sprite>("hide" + std::to_string(i))->scaleY = 0;
  sounds::play(sounds::MENU_MUSIC, 0, 0.3, 999);
  game_.start(std::move(gen));
  auto over = generator_->requireChild<qf::Sprite>("over");
  over->scaleY = 0;
  over->alpha = 1;
  bll_->on(qf::MouseEvent::CLICK, [this](qf::Event&) { setBlocker(false); });
  syncCells();
  // A pause that came during the opening slide holds the new game from its start.
  if (shell_.bPaused) {
    hold(true);
    // hold(true) has just begun a 300 ms slide of the covers; a time of 0 stops it and shuts them
    // now.
    for (Cell& cell : cells_) moveCover(cell, COVER_CLOSED, 1, 0);
  }
}

qf::Stage* GameScreen::stage() const { return shell_.stage(); }

// Acts on differences alone: wired keeps listeners from being added or removed twice. Call it
// after each step that changes the rules' cells, or the clips keep showing the old state.
void GameScreen::syncCells() {
  for (Cell& cell : cells_) {
    const CellState& state = game_.cell(cell.ref);
    if (cell.clip->currentFrame() != state.frame) cell.clip->gotoAndStop(state.frame);
    if (state.enabled != cell.wired) wire(cell, state.enabled);
  }
}

void GameScreen::wire(Cell& cell, bool on) {
  PuzzleCell& clip = *cell.clip;
  auto change = [&](const char* type, const qf::EventListener& l) {
    if (on)
      clip.addEventListener(type, l);
    else
      clip.removeEventListener(type, l);
  };
  change(qf::MouseEvent::ROLL_OVER, cell.over);
  change(qf::MouseEvent::ROLL_OUT, cell.out);
  change(qf::MouseEvent::CLICK, cell.click);
  change(qf::MouseEvent::MOUSE_UP, cell.release);
  clip.buttonMode = on;
  cell.wired = on;
  if (on) {
    clip.mouseChildren = false;
    clip.row = cell.ref.row;
    clip.collumn = cell.ref.column;
  } else {
    // With ROLL_OUT gone the cell can't undo rollMe()'s dimming itself, so its alpha is put back
    // here.
    clip.alpha = 1;
  }
}

// Previews a placement: the pointer piece stays at alpha 0.5 unless it fits here, and if it fits
// the cells it would take are dimmed too. group_ keeps the board for rollMeOut().
void GameScreen::rollMe(Cell& cell) {
  group_ = cell.ref.board;
  mousepiece_->alpha = 0.5;
  if (!game_.fits(cell.ref)) return;
  for (const CellRef& ref : game_.shapeCells(cell.ref)) cellAt(ref).clip->alpha = visibility_;
  mousepiece_->alpha = 1;
}

// Resets the whole of board group_, since the dimmed cells aren't recorded. If the cell being left
// is no longer empty, no alpha changes.
void GameScreen::rollMeOut(Cell& cell) {
  if (game_.cell(cell.ref).frame != EMPTY) return;
  for (int r = 1; r <= SIDE; ++r)
    for (int c = 1; c <= SIDE; ++c) cellAt({group_, r, c}).clip->alpha = 1;
}

void GameScreen::clickMe(Cell& cell) {
  group_ = cell.ref.board;
  game_.attempt(cell.ref);
}

void GameScreen::moveCover(Cell& cell, double width, double alpha, double ms) {
  auto& masker = cell.clip->masker;
  masker->alpha = alpha;
  if (ms <= 0) {
    // A tween still running would overwrite the scale set below.
    qf::Tween::killTweensOf(masker.get());
    masker->scaleX = width / COVER_CLOSED;
    return;
  }
  qf::Tween::to(masker, ms, {{TweenProperty::ScaleX, width / COVER_CLOSED}});
}

void GameScreen::coverAll(double width, double alpha) {
  for (Cell& cell : cells_) moveCover(cell, width, alpha, COVER_MS);
}

// Returns early when no game is in play or the rules are already in the wanted state, so a
// repeated pause or resume has no effect. Pausing cancels the interval, hence the fresh one on
// resume. syncCells() follows game_.hold() to pick up the state it leaves.
void GameScreen::hold(bool held) {
  if (!active_ || game_.over() || game_.left() || held == game_.held()) return;
  if (held) {
    qf::Loop::instance().timers().cancel(tick_);
    tick_ = 0;
    coverAll(COVER_CLOSED, 1);
    hidePointerPiece();
  } else {
    startTick();
    coverAll(0, 1);
  }
  game_.hold(held);
  syncCells();
}

// Overwrites tick_, so an earlier tick has to be cancelled first or its id is lost. Passing this
// as owner lets shutdown() cancel it.
void GameScreen::startTick() {
  tick_ = qf::Loop::instance().timers().setInterval(
      TICK_MS,
      [this] {
        game_.tick();
        // A fill below zero, say -0.02, is shown as 0; a negative scale would mirror the bar.
        scaler_->scaleX = std::max(0.0, game_.fill());
      },
      this);
}

void GameScreen::nastavColor() {
  for (const auto& clip : {generator_, mousepiece_})
    if (clip)
      if (auto shape = clip->shape()) shape->gotoAndStop(game_.piece().color);
}

void GameScreen::onPointerMove() {
  if (!active_) return;
  // Set again on every move, so a piece hidden by a button release returns with the next move
  // unless the game is paused or over.
  mousepiece_->visible = !shell_.bPaused && !game_.over();
  qf::Point at = shell_.globalToLocal(stage()->pointer());
  qf::Point mark{0, 0};
  if (auto r = mousepiece_->registration()) mark = {r->x, r->y};
  // Puts the registration mark, not the clip's origin, under the pointer: pointer (400, 300) and
  // mark (20, 10) place the clip at (380, 290).
  mousepiece_->x = at.x - mark.x;
  mousepiece_->y = at.y - mark.y;
}

void GameScreen::hidePointerPiece() { mousepiece_->visible = false; }

void GameScreen::setDiscards(bool on) {
  for (const auto& target : {rubish_, podklad_}) {
    if (on)
      target->addEventListener(qf::MouseEvent::CLICK, onDiscard_);
    else
      target->removeEventListener(qf::MouseEvent::CLICK, onDiscard_);
    target->buttonMode = on;
  }
}

void GameScreen::setBlocker(bool on) { bll_->mouseEnabled = on; }

// ---- what the rules report ----

void GameScreen::pieceDealt(int type, int) {
  for (const auto& clip : {generator_, mousepiece_}) {
    // The piece type is also the frame number. Entering a frame recolours through its script, but
    // a clip already there enters nothing, so the colour is set directly.
    if (clip->currentFrame() != type)
      clip->gotoAndStop(type);
    else
      nastavColor();
  }
  scaler_->scaleX = 1;
}

void GameScreen::pieceScored(CellRef anchor, int points) {
  const auto& clip = cellAt(anchor).clip;
  scorePopup_->x = clip->x;
  scorePopup_->y = clip->y;
  scorePopup_->alpha = 1;
  scorePopupText_->setText(std::to_string(points));
  tfScore_->setText(std::to_string(game_.totalScore()));
  qf::Tween::to(scorePopup_, 1000, {{TweenProperty::Y, -100}, {TweenProperty::Alpha, 0}});
}

void GameScreen::levelChecked(int level) {
  std::string text = std::to_string(level);
  // Compare before setText() below replaces the old text, or the level would never be seen to
  // change.
  if (tfLevel_->text() != text) {
    // The completion holds the clip itself rather than this, so it doesn't need the screen to
    // exist when the tween ends.
    auto lev = lev_;
    qf::Tween::to(lev_, 1000, {{TweenProperty::ScaleX, 4}, {TweenProperty::ScaleY, 4}, {TweenProperty::Alpha, 0}},
                  qf::ease::linear, [lev] {
                    lev->scaleX = lev->scaleY = 1;
                    lev->alpha = 1;
                  });
  }
  tfLevel_->setText(text);
}

void GameScreen::piecePlaced(const std::vector<CellRef>&) {
  syncCells();
  sounds::play(sounds::PRESS, 0, 0.2);
}

void GameScreen::attemptRefused() { sounds::play(sounds::WRONG, 0, 1); }

// Closes the board's covers and changes its cells behind them: the timeout equals the 300 ms
// slide, so finishClearing() comes as the covers shut, and then they reopen. The timer is owned by
// this, so shutdown() drops whatever is still pending.
void GameScreen::boardClearing(int board) {
  for (int r = 1; r <= SIDE; ++r)
    for (int c = 1; c <= SIDE; ++c) {
      Cell& cell = cellAt({board, r, c});
      moveCover(cell, COVER_CLOSED, cell.clip->masker->alpha, COVER_MS);
    }
  syncCells();
  qf::Loop::instance().timers().setTimeout(
      std::int64_t(COVER_MS),
      [this, board] {
        game_.finishClearing(board);
        syncCells();
        // Covers held closed by a pause or the game's end stay closed.
        if (game_.held() || !game_.running()) return;
        for (int r = 1; r <= SIDE; ++r)
          for (int c = 1; c <= SIDE; ++c) moveCover(cellAt({board, r, c}), 0, 1, COVER_MS);
      },
      this);
}

void GameScreen::boardBonus(int amount) {
  auto ex = extraAmount_->requireChild<qf::Sprite>("ex");
  ex->alpha = 1;
  ex->requireChild<qf::TextField>("tf_score")->setText("+" + std::to_string(amount));
  extraAmount_->gotoAndPlay(2);
  scorePopupText_->setText(std::to_string(amount));
  tfScore_->setText(std::to_string(game_.totalScore()));
}

void GameScreen::boardCompleted() { sounds::play(sounds::SWITCH, 300, 1.25); }

void GameScreen::barRanOut() {
  setBlocker(true);
  qf::Loop::instance().timers().setTimeout(BLOCKER_MS, [this] { setBlocker(false); }, this);
}

void GameScreen::lifeLost(int cover) {
  sounds::play(sounds::INCREASE, 0, 0.4);
  // The covers are named from hide1, so a lower number has none to grow and gets the sound alone.
  if (cover < 1) return;
  qf::Tween::to(rubish_->requireChild<qf::Sprite>("hide" + std::to_string(cover)), 500,
                {{TweenProperty::ScaleY, 1}}, qf::ease::quadOut);
}

void GameScreen::lifeRefunded(int cover) {
  qf::Tween::to(rubish_->requireChild<qf::Sprite>("hide" + std::to_string(cover)), 500,
                {{TweenProperty::ScaleY, 0}}, qf::ease::quadOut);
}

void GameScreen::gameOver() {
  QFGameAPI::show3rdPartyAd("endGame");
  gameOverScore_->setText(std::to_string(game_.totalScore()));
  qf::Tween::to(gameOverPanel_, 1000, {{TweenProperty::Y, PANEL_SHOWN_Y}}, qf::ease::backOut);
  QFGameAPI::reportGameState(QFGameAPI::GAMESTATE_GAME_END);
  closeBoards();
  rubish_->requireChild<qf::Sprite>("over")->alpha = 1;
  hidePointerPiece();
}

// Ends play but leaves the boards visible through covers at alpha 0.7. syncCells() reads the
// rules, so the game must be over or left by now; exitGame() calls game_.leave() first for that.
void GameScreen::closeBoards() {
  coverAll(COVER_CLOSED, GAME_OVER_COVER_ALPHA);
  syncCells();
  qf::Loop::instance().timers().cancel(tick_);
  tick_ = 0;
  setDiscards(false);
  generator_->requireChild<qf::Sprite>("over")->alpha = 0.8;
}

void GameScreen::exitGame() {
  game_.leave();
  closeBoards();
  shell_.showMenu();
}

void GameScreen::returnToMenu() {
  qf::Tween::to(gameOverPanel_, 500, {{TweenProperty::Y, PANEL_HIDDEN_Y}}, qf::ease::linear,
                [this] { shell_.showMenu(); });
}

// showMenu() calls this and the destructor calls it again; active_ turns the second call into a
// no-op. The stage outlives the game frame, so its listeners are removed by hand, and
// cancelOwner() takes the tick and the pending timeouts, whose callbacks use this.
void GameScreen::shutdown() {
  if (!active_) return;
  active_ = false;
  if (auto* s = stage()) {
    s->removeEventListener(qf::MouseEvent::MOUSE_MOVE, onMove_);
    s->removeEventListener(qf::MouseEvent::MOUSE_UP, onRelease_);
  }
  qf::Loop::instance().timers().cancelOwner(this);
  tick_ = 0;
}

} // namespace piecepuzzle

/*
 * Plays the levels: presses and frame ticks come in, and board changes, scores and calls on
 * GameOutput go out. A press that plays a card records the undo, moves the card to the waste and
 * ends in addContinue, which rescans the rows and then may refill, advance, or end the level or
 * the game. onFrame offers its tick to the end animations, flights, slide and clock in that order,
 * and phase_ stops input once the game is over or left.
 */
#include "peaks_game.hpp"

#include <algorithm>
#include <cstdio>

namespace tripeaks {

namespace {

constexpr int FROM_JOKER = -1, FROM_STOCK = -2;

std::string twoDigits(std::int32_t n) { return (n < 10 ? "0" : "") + std::to_string(n); }

double multiplierFor(std::int32_t best) {
  if (best >= 16) return 5;
  if (best >= 12) return 3;
  if (best >= 8) return 2;
  if (best >= 4) return 1.5;
  return 1;
}

} // namespace

PeaksGame::PeaksGame(const Layout& layout, Uniform uniform, GameOutput& output, int noClearFrames, int timeUpFrames)
    : board_(layout, std::move(uniform)), output_(output) {
  // An animation starts on frame 2, so its last frame can't be lower.
  noClear_.lastFrame = std::max(2, noClearFrames);
  timeUp_.lastFrame = std::max(2, timeUpFrames);
}

void PeaksGame::start(std::int32_t level, std::int32_t score) {
  level_ = level;
  score_ = score;
  setUp();
  addScore(score, true);
  output_.reportState("playing");
}

void PeaksGame::setUp() {
  pause_ = false;
  levelEnd_ = false;
  noClear_.frame = 1;
  timeUp_.frame = 1;
  // Comes before the deal, which destroys the card the undo may point to.
  closeUndo();
  output_.effect("SCardsinit");
  board_.deal(level_);
  num_ = 0;
  numBig_ = 0;
  xxx_ = 1;
  time_ = LEVEL_TICKS;
  board_.getCanClick();
}

bool PeaksGame::playOpen() const {
  return phase_ == Phase::Playing && gateOpen() && !pause_ && !levelEnd_ && !noClear_.shows() && !timeUp_.shows();
}

std::string PeaksGame::multiplierText() const {
  char text[16];
  std::snprintf(text, sizeof text, "%g", xxx_);
  return text;
}

std::string PeaksGame::clockText() const {
  // Thirty ticks make a second: 9000 give "05:00" and 8999 "04:59".
  std::int32_t seconds = time_ / 30;
  return twoDigits(seconds / 60) + ":" + twoDigits(seconds % 60);
}

void PeaksGame::addScore(std::int32_t change, bool set) {
  if (score_ == 0 && change < 0) return;
  // A loss stops at zero: with 60 points a penalty of 100 becomes -60, and that is the text shown.
  if (change < 0 && score_ < -change) change = -score_;
  if (set) {
    score_ = change;
    return;
  }
  score_ += change;
  mcTxtArr_.push_back({nextTextUid_++, std::to_string(change), pointerX_, pointerY_, 0});
}

void PeaksGame::pressCard(Card* card, double pointerX, double pointerY) {
  if (!card || !playOpen() || !card->isOk) return;
  pointerX_ = pointerX;
  pointerY_ = pointerY;
  int row = 0, slot = 0;
  if (board_.findInRows(card, row, slot)) {
    playRowCard(card, row, slot);
  } else if (!board_.jokerPile().empty() && board_.jokerPile().back() == card) {
    playPileCard(Board::JOKER);
  } else if (std::find(board_.stock().begin(), board_.stock().end(), card) != board_.stock().end()) {
    playPileCard(Board::STOCK);
  }
}

void PeaksGame::toWaste(Card* card) {
  board_.table.bringToFront(card);
  card->placeAt(board_.layout().waste.x, board_.layout().waste.y);
  card->isOk = false;
  // hover ignores a card that can't be pressed, so the highlight would stay on if it weren't
  // cleared here.
  card->highlighted = false;
  board_.pushWaste(card);
}

void PeaksGame::playRowCard(Card* card, int row, int slot) {
  if (!fits(card->id, board_.wasteTop()->id)) {
    addScore(-PENALTY);
    output_.effect("SError");
    return;
  }
  // Has to come before toWaste, which overwrites the position the undo needs.
  openUndo(card, row, slot);
  board_.upCard[std::size_t(row)][std::size_t(slot)] = nullptr;
  toWaste(card);
  ++num_;
  // xxx_ is still the multiplier from before this card, as addContinue raises it later. The first
  // card of a level scores 2 * 1 * 100 = 200; in a first streak the fourth scores 500 and the
  // fifth, at 1.5, 900.
  addScore(std::int32_t((1 + num_) * xxx_ * 100));
  addContinue();
  output_.effect("SClear");
}

void PeaksGame::playPileCard(Board::Pile pile) {
  std::vector<Card*>& cards = board_.downCard[pile];
  Card* card = cards.back();
  if (pile == Board::STOCK) {
    // A stock card breaks the streak, a joker doesn't; numBig_ and with it the multiplier stay.
    num_ = 0;
    output_.effect("SClear2");
  } else {
    output_.effect("SClear");
  }
  openUndo(card, pile == Board::STOCK ? FROM_STOCK : FROM_JOKER, int(cards.size()) - 1);
  cards.pop_back();
  toWaste(card);
  card->openCard();
  addContinue();
}

void PeaksGame::streakUpdate() {
  if (num_ <= numBig_) return;
  numBig_ = num_;
  xxx_ = multiplierFor(numBig_);
}

void PeaksGame::addContinue() {
  streakUpdate();
  std::vector<Card*> open = board_.getCanClick();
  // A refill puts new cards on the stock, so the last card taken can't go back and the undo
  // closes.
  if (board_.refill()) {
    closeUndo();
    return;
  }
  // A stock or joker card still counts as a move, so a loss is considered only when both piles are
  // empty; a joker on the waste takes any card.
  if (board_.stock().empty() && board_.jokerPile().empty()) {
    if (board_.arrCont.empty() && board_.rowsEmpty()) {
      levelEnd();
      return;
    }
    int top = board_.wasteTop()->id;
    bool anyFits = std::any_of(open.begin(), open.end(), [top](const Card* c) { return fits(c->id, top); });
    if (top != 0 && !anyFits) {
      loss();
      return;
    }
  }
  // With the pool used up no rows follow, so clearing the rows ends the level even if piles
  // remain.
  if (board_.arrCont.empty()) {
    if (board_.rowsEmpty()) levelEnd();
    return;
  }
  if (!board_.rowEmpty(0)) return;
  board_.advance();
  // Row numbers have shifted, so the recorded row no longer fits, and the open cards must be found
  // again.
  closeUndo();
  board_.getCanClick();
}

void PeaksGame::levelEnd() {
  levelEnd_ = true;
  // 4500 ticks left give 450 points.
  bonus_ = time_ / 10;
  addScore(bonus_);
  closeUndo();
  output_.reportState("level_end");
}

void PeaksGame::loss() {
  noClear_.frame = 2;
  closeUndo();
}

void PeaksGame::openUndo(Card* card, int from, int slot) {
  card->ux = std::int32_t(card->x);
  card->uy = std::int32_t(card->y);
  undoCard_ = card;
  undoFrom_ = from;
  undoSlot_ = slot;
}

void PeaksGame::closeUndo() { undoCard_ = nullptr; }

void PeaksGame::undo() {
  if (!undoCard_ || !playOpen()) return;
  Card* card = undoCard_;
  if (undoFrom_ == FROM_JOKER) {
    board_.jokerPile().push_back(card);
  } else if (undoFrom_ == FROM_STOCK) {
    board_.stock().push_back(card);
    card->closeCard();
  } else {
    board_.upCard[std::size_t(undoFrom_)][std::size_t(undoSlot_)] = card;
  }
  card->placeAt(card->ux, card->uy);
  // The rescan below covers only row cards, so a pile card needs this to be pressable again.
  card->isOk = true;
  board_.waste().pop_back();
  board_.getCanClick();
  closeUndo();
}

void PeaksGame::hover(Card* card, bool inside) {
  if (!card || !playOpen() || !card->isOk) return;
  card->highlighted = inside;
}

void PeaksGame::pressButton(const std::string& name) {
  if (phase_ != Phase::Playing || !gateOpen()) return;
  // Each panel takes the presses while it shows; the pause panel lies over all.
  if (name == "bt_continue") {
    if (pause_) onGameResumed();
  } else if (name == "bt_menu") {
    if (pause_) {
      phase_ = Phase::Left;
      output_.leaveForMenu();
    }
  } else if (name == "d_Play") {
    if (levelEnd_ && !pause_) nextLevel();
  } else if (name == "bt_undo") {
    undo();
  } else if (pause_) {
    return;
  } else if (name == "bt_pause") {
    onGamePausing();
  } else if (name == "d_Quit") {
    onGameQuitting();
    output_.requestQuit();
  }
}

void PeaksGame::nextLevel() {
  ++level_;
  setUp();
  output_.storeProgress(level_, score_);
  output_.reportState("level_select");
}

void PeaksGame::onGamePausing() {
  if (phase_ != Phase::Playing) return;
  pause_ = true;
  output_.stopSounds();
}

void PeaksGame::onGameResumed() {
  if (phase_ != Phase::Playing) return;
  pause_ = false;
  output_.stopSounds();
  output_.resumeMusic();
}

void PeaksGame::onGameQuitting() {
  if (phase_ != Phase::Playing) return;
  output_.stopSounds();
}

// With lastFrame 5, three ticks move frame 2 to 5 and the fourth ends the game. True tells onFrame
// to do nothing more.
bool PeaksGame::stepEndAnimation(EndAnimation& animation) {
  if (!animation.shows()) return false;
  if (animation.frame >= animation.lastFrame) endGame();
  else ++animation.frame;
  return true;
}

void PeaksGame::endGame() {
  phase_ = Phase::Over;
  output_.gameOver(score_);
}

void PeaksGame::onFrame() {
  if (phase_ != Phase::Playing) return;
  for (FloatingText& t : mcTxtArr_) {
    ++t.ticks;
    t.y -= FLOAT_RISE;
  }
  std::erase_if(mcTxtArr_, [](const FloatingText& t) { return t.ticks > FLOAT_TICKS; });
  if (stepEndAnimation(noClear_) || stepEndAnimation(timeUp_)) return;
  if (pause_ || levelEnd_) return;
  // The clock stands still while cards fly; the tick on which the last one lands goes on to the
  // slide or the clock.
  if (board_.stepFlights()) return;
  if (board_.stepSlide()) return;
  if (time_ > 0) {
    --time_;
    // Sounds at 299, 269 and so on down to 29, once a second for the last ten seconds.
    if (time_ < 300 && time_ % 30 == 29) output_.effect("Time_Tick");
  } else {
    timeUp_.frame = 2;
  }
}

} // namespace tripeaks

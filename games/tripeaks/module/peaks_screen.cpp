/*
 * Joins the library's game screen to one PeaksGame and redraws it from the model. Timer ticks,
 * mouse events and the host's pause, resume and quit notices go into the game; the game answers
 * through the GameOutput overrides, which play sounds, store progress or leave for another screen.
 * Card and text clips are cached by uid, and redraw brings them in line with the model. Because a
 * call into the game can end in leave, the tick and press handlers check the phase before they
 * redraw.
 */
#include "peaks_screen.hpp"

#include "studio/helpers.hpp"
#include "studio/save.hpp"
#include "studio/shell.hpp"
#include "studio/sound_output.hpp"

#include "qfgameapi/QFGameAPI.hpp"

#include "qf/input_events.hpp"
#include "qf/loop.hpp"
#include "qf/random.hpp"
#include "qf/symbol_library.hpp"

#include <exception>

namespace QF_STUDIO_NS {

using QF_HOSTAPI_NS::QFGameAPI;
using QF_HOSTAPI_NS::QFGameEvent;

namespace {

// Greys the undo button while there is nothing to undo: every colour
// channel becomes the same weighted luminance, alpha passes unchanged.
constexpr std::array<double, 20> COLOR_MAT{0.3086, 0.6094, 0.082, 0, 0, 0.3086, 0.6094, 0.082, 0, 0,
                                           0.3086, 0.6094, 0.082, 0, 0, 0,      0,      0,     1, 0};

// The double underscore keeps slot 1, "mc__1", apart from the joker pile's marker "mc_1".
std::string slotMarker(int slot) { return "mc__" + std::to_string(slot); }

} // namespace

PeaksScreen::PeaksScreen(const qf::Symbol& symbol, const qf::SymbolLibrary& library)
    : Sprite(symbol), library_(library), grey_(std::make_shared<qf::ColorMatrixFilter>(COLOR_MAT)) {
  name = "GameInterface";
  hand_ = requireChild<qf::Sprite>("mc_Hand");
  background_ = requireChild<qf::MovieClip>("d_Bg");
  level_ = requireChild<qf::TextField>("txt_level");
  time_ = requireChild<qf::TextField>("txt_time");
  score_ = requireChild<qf::TextField>("txt_score");
  num_ = requireChild<qf::TextField>("txt_num");
  x_ = requireChild<qf::TextField>("txt_x");
  jokers_ = hand_->requireChild<qf::TextField>("txt_1");
  stock_ = hand_->requireChild<qf::TextField>("txt_2");
  // Looked up without being kept: onPress passes on the name of the pressed object, so no pointer
  // is needed.
  for (const char* button : {"bt_pause", "d_Quit", "d_Sound", "d_Music"}) requireChild<qf::DisplayObject>(button);
  undo_ = requireChild<qf::InteractiveObject>("bt_undo");
  pause_ = requireChild<qf::DisplayObjectContainer>("mc_pause");
  for (const char* button : {"bt_continue", "bt_menu", "d_Sound", "d_Music"})
    pause_->requireChild<qf::DisplayObject>(button);
  levelUp_ = requireChild<qf::DisplayObjectContainer>("mc_levelup");
  bonus_ = levelUp_->requireChild<qf::TextField>("txt");
  levelUp_->requireChild<qf::DisplayObject>("d_Play");
  noClear_ = requireChild<qf::MovieClip>("mc_NoClear");
  timeUp_ = requireChild<qf::MovieClip>("mc_Timeup");
  for (const auto& clip : {noClear_, timeUp_}) {
    clip->gotoAndStop(1);
    clip->mouseEnabled = false;
    clip->mouseChildren = false;
  }
  // With the mouse off, a counter cannot become the target of a press and have its name sent to
  // the game as a button.
  for (const auto& field : {level_, time_, score_, num_, x_, jokers_, stock_, bonus_}) field->mouseEnabled = false;
  tripeaks::Layout layout = readLayout();

  onPausing_ = qf::EventListener([this](qf::Event&) {
    game_->onGamePausing();
    redraw();
  });
  onResumed_ = qf::EventListener([this](qf::Event&) {
    game_->onGameResumed();
    redraw();
  });
  onQuitting_ = qf::EventListener([this](qf::Event&) { game_->onGameQuitting(); });
  QFGameAPI::addEventListener(QFGameEvent::GAME_PAUSING, onPausing_);
  QFGameAPI::addEventListener(QFGameEvent::GAME_RESUMED, onResumed_);
  QFGameAPI::addEventListener(QFGameEvent::GAME_QUITTING, onQuitting_);

  // A level of 0 is a fresh game; one no game of this build reaches is a
  // record from elsewhere, and counts as a new game too.
  std::int32_t level = Save::level, score = Save::score;
  // Either bad value discards both: level 1001 or a score of -1 starts again at level 1 with score
  // 0, while level 1000 is still restored.
  if (level < 1 || level > LAST_RESTORED_LEVEL || score < 0) level = 1, score = 0;

  Helpers::mc = pause_;
  Helpers::setMc();
  tripeaks::GameOutput& output = *this;
  // The game is given the length of both end animations because the frame to show comes from the
  // model; drawPanels only follows it.
  game_ = std::make_unique<tripeaks::PeaksGame>(
      layout, [] { return qf::Random::next(); }, output, noClear_->totalFrames(), timeUp_->totalFrames());
  game_->start(level, score);

  // The pointer listeners and the timer come after start, so the first press or tick finds a dealt
  // board.
  onDown_ = qf::EventListener([this](qf::Event& e) { onPress(e); });
  onOver_ = qf::EventListener([this](qf::Event& e) { onHover(e, true); });
  onOut_ = qf::EventListener([this](qf::Event& e) { onHover(e, false); });
  // Presses are heard on the whole screen because the buttons count too; hovering matters only for
  // cards, which are children of the hand.
  addEventListener(qf::MouseEvent::MOUSE_DOWN, onDown_);
  hand_->addEventListener(qf::MouseEvent::MOUSE_OVER, onOver_);
  hand_->addEventListener(qf::MouseEvent::MOUSE_OUT, onOut_);
  timer_ = qf::Loop::instance().timers().setInterval(TICK_MS, [this] { onFrame(); });
  redraw();
}

// A screen dropped without leaving (the module unloading) hears nothing more either.
PeaksScreen::~PeaksScreen() {
  // leave has already zeroed timer_ and set left_, so nothing is cancelled or removed a second
  // time here.
  if (timer_) qf::Loop::instance().timers().cancel(timer_);
  if (!left_) removeNoticeListeners();
}

void PeaksScreen::removeNoticeListeners() {
  try {
    auto api = QFGameAPI::getInstance();
    api->removeEventListener(QFGameEvent::GAME_PAUSING, onPausing_);
    api->removeEventListener(QFGameEvent::GAME_RESUMED, onResumed_);
    api->removeEventListener(QFGameEvent::GAME_QUITTING, onQuitting_);
  } catch (const std::exception&) {
    // No API any more: nothing can call the listeners.
  }
}

// The markers give the places; each is hidden once the deal has used it.
tripeaks::Layout PeaksScreen::readLayout() const {
  tripeaks::Layout layout;
  auto place = [this](const std::string& marker) {
    auto m = hand_->requireChild<qf::DisplayObject>(marker);
    m->visible = false;
    // The point is in the hand's coordinates, which the card clips share as its children.
    return tripeaks::Point{m->x, m->y};
  };
  for (int slot = 0; slot < tripeaks::Board::SLOTS; ++slot) layout.slots[std::size_t(slot)] = place(slotMarker(slot));
  layout.joker = place("mc_1");
  layout.stock = place("mc_2");
  layout.waste = place("mc_3");
  return layout;
}

void PeaksScreen::onFrame() {
  // The game may call leave during this tick, and the shell may then drop its reference; this one
  // keeps the screen alive until the method returns.
  auto keep = shared_from_this();
  game_->onFrame();
  if (game_->phase() == tripeaks::PeaksGame::Phase::Playing) redraw();
}

void PeaksScreen::onPress(qf::Event& e) {
  auto keep = shared_from_this();
  // The card test has to come first: a CardClip is a DisplayObject as well, so in the other order
  // a card would be reported as a button by its name.
  if (auto* card = dynamic_cast<CardClip*>(e.target())) {
    game_->pressCard(const_cast<tripeaks::Card*>(card->card), mouseX(), mouseY());
  } else if (auto* pressed = dynamic_cast<qf::DisplayObject*>(e.target())) {
    game_->pressButton(pressed->name);
  }
  if (game_->phase() == tripeaks::PeaksGame::Phase::Playing) redraw();
}

void PeaksScreen::onHover(qf::Event& e, bool inside) {
  if (auto* card = dynamic_cast<CardClip*>(e.target())) {
    game_->hover(const_cast<tripeaks::Card*>(card->card), inside);
    // Only this clip is refreshed, so the highlight follows the pointer without waiting for the
    // next redraw.
    card->show(*card->card);
  }
}

void PeaksScreen::setText(const std::shared_ptr<qf::TextField>& field, const std::string& text) {
  // redraw runs on every tick of play, so a field is touched only when its text has changed.
  if (field->text() != text) field->setText(text);
}

void PeaksScreen::redraw() {
  const tripeaks::PeaksGame& g = *game_;
  const tripeaks::Board& board = g.board();
  // Restacking must come before the loop below. The loop reads the model card behind each clip,
  // and only a restack drops the clips of cards that have left the table.
  if (board.table.version() != stackVersion_) restackCards();
  for (const auto& [uid, clip] : cards_) clip->show(*clip->card);
  background_->gotoAndStop(g.backgroundFrame());
  setText(level_, std::to_string(g.level()));
  setText(time_, g.clockText());
  setText(score_, std::to_string(g.score()));
  setText(num_, std::to_string(g.numBig()));
  setText(x_, g.multiplierText());
  setText(jokers_, std::to_string(board.downCard[tripeaks::Board::JOKER].size()));
  setText(stock_, std::to_string(board.downCard[tripeaks::Board::STOCK].size()));
  drawFloatingTexts();
  drawPanels();
}

// Cards below the table's own content, then above it, as the model stacks them.
void PeaksScreen::restackCards() {
  const tripeaks::Board& board = game_->board();
  std::unordered_map<std::uint64_t, std::shared_ptr<CardClip>> kept;
  auto clipFor = [&](const tripeaks::Card& card) {
    auto found = cards_.find(card.uid);
    std::shared_ptr<CardClip> clip;
    if (found != cards_.end()) {
      clip = found->second;
    } else {
      clip = library_.requireAs<CardClip>("Card");
      // This is a bare pointer into the model, so the clip must be dropped once its card leaves
      // the table.
      clip->card = &card;
      clip->name = "card" + std::to_string(card.uid);
    }
    kept.emplace(card.uid, clip);
    return clip;
  };
  // With all card clips out, the lower cards go in at 0, 1, 2 and so on, pushing the hand's own
  // content up, and the upper cards are appended after it. Reused clips get their new depth the
  // same way as new ones.
  for (const auto& [uid, clip] : cards_) hand_->removeChild(clip.get());
  std::size_t at = 0;
  for (const auto& card : board.table.below()) hand_->addChildAt(clipFor(*card), at++);
  for (const auto& card : board.table.above()) hand_->addChild(clipFor(*card));
  // Clips missing from kept belong to cards no longer on the table; the move lets go of them.
  cards_ = std::move(kept);
  stackVersion_ = board.table.version();
}

void PeaksScreen::drawFloatingTexts() {
  std::unordered_map<std::uint64_t, std::shared_ptr<qf::DisplayObjectContainer>> kept;
  for (const tripeaks::FloatingText& t : game_->floatingTexts()) {
    auto found = texts_.find(t.uid);
    std::shared_ptr<qf::DisplayObjectContainer> clip;
    if (found != texts_.end()) {
      clip = found->second;
    } else {
      // The words are set once, when the clip is made; after that a text with the same uid only
      // moves.
      clip = library_.requireAs<qf::DisplayObjectContainer>("McTxt");
      clip->mouseEnabled = false;
      clip->mouseChildren = false;
      clip->requireChild<qf::TextField>("txt")->setText(t.text);
      addChild(clip);
    }
    clip->x = t.x;
    clip->y = t.y;
    kept.emplace(t.uid, clip);
  }
  // A text the game no longer lists leaves the screen: with 3 and 4 drawn and only 4 still listed,
  // clip 3 is removed.
  for (const auto& [uid, clip] : texts_)
    if (!kept.count(uid)) removeChild(clip.get());
  texts_ = std::move(kept);
}

void PeaksScreen::drawPanels() {
  const tripeaks::PeaksGame& g = *game_;
  // Floating texts are added on top of the existing children, so the panel is raised over them
  // when it appears. The comparison needs the old pauseShown_, hence the update after it.
  if (g.pauseShows() && !pauseShown_) raise(pause_.get());
  pauseShown_ = g.pauseShows();
  pause_->visible = pauseShown_;
  levelUp_->visible = g.levelEndShows();
  if (g.levelEndShows()) setText(bonus_, std::to_string(g.levelBonus()));
  if (noClear_->currentFrame() != g.noClear().frame) noClear_->gotoAndStop(g.noClear().frame);
  if (timeUp_->currentFrame() != g.timeUp().frame) timeUp_->gotoAndStop(g.timeUp().frame);
  // undoShownArmed_ starts true, so the first redraw greys the button if there is nothing to undo.
  // Later redraws leave the filters alone until the state changes.
  if (g.undoArmed() != undoShownArmed_) {
    undoShownArmed_ = g.undoArmed();
    undo_->filters.clear();
    if (!undoShownArmed_) undo_->filters.push_back(grey_);
    undo_->mouseEnabled = undoShownArmed_;
  }
}

// Cuts off the timer, the pointer and the host's notices before the shell shows the next screen,
// so the game gets no more input from them. The call to show stays last because it may replace
// this screen.
void PeaksScreen::leave(const char* label) {
  qf::Loop::instance().timers().cancel(timer_);
  timer_ = 0;
  removeEventListener(qf::MouseEvent::MOUSE_DOWN, onDown_);
  hand_->removeEventListener(qf::MouseEvent::MOUSE_OVER, onOver_);
  hand_->removeEventListener(qf::MouseEvent::MOUSE_OUT, onOut_);
  removeNoticeListeners();
  left_ = true;
  Helpers::remove();
  // The score is handed over before show, so it is in place when the next screen appears. Other
  // labels leave it untouched.
  if (label == std::string(StudioShell::OVER)) Helpers::myScore = game_->score();
  if (auto shell = std::dynamic_pointer_cast<StudioShell>(Helpers::shell())) shell->show(label);
}

void PeaksScreen::effect(const char* sound) { Helpers::paly(sound); }

void PeaksScreen::stopSounds() { SoundOutput::current().stopAll(); }

void PeaksScreen::resumeMusic() {
  if (Helpers::d_Sound) Helpers::paly(Helpers::build->gameMusic, 9999, 2);
}

void PeaksScreen::reportState(const char* state) { QFGameAPI::reportGameState(state); }

void PeaksScreen::storeProgress(std::int32_t level, std::int32_t score) {
  Save::stockpile(std::uint32_t(level), std::uint32_t(score));
}

// The argument is ignored because leave takes the score from the game itself. Save::out is static,
// so it does not depend on the screen that was just left.
void PeaksScreen::gameOver(std::int32_t) {
  leave(StudioShell::OVER);
  Save::out();
}

void PeaksScreen::leaveForMenu() { leave(StudioShell::MENU); }

void PeaksScreen::requestQuit() { QFGameAPI::requestQuit(); }

} // namespace QF_STUDIO_NS

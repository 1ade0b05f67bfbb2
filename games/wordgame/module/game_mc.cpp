/*
 * Runs the play screen from the menu through a game to its game-over panel. Each frame update()
 * acts on func: it waits for the word list, advances the running game, or does neither. newGame()
 * leads to initGame(), at once or by way of updateDictionary(), and updateGame() ends the game
 * through initGameOver(). Clicks and keys change the rack only while running() holds, and
 * showTiles() then redraws the tiles from it. HiddenList holds the grid's letters, which submit()
 * uncovers for the player and showAllHidden() uncovers at the end.
 */
#include "game_mc.hpp"

#include "buttons.hpp"
#include "dictionary.hpp"
#include "game_over.hpp"
#include "grid_layout.hpp"
#include "layout.hpp"
#include "main_shell.hpp"

#include "qfgameapi/QFGameAPI.hpp"

#include "qf/input_events.hpp"
#include "qf/log.hpp"
#include "qf/movie_clip.hpp"
#include "qf/stage.hpp"
#include "qf/symbol_library.hpp"
#include "qf/tween.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

namespace wordgame {

using QF_HOSTAPI_NS::QFGameAPI;

namespace {

using layout::MAN_DROP, layout::MAN_TOP, layout::ROPE_X, layout::ROPE_Y, layout::SLIDER_LEFT, layout::SLIDER_WIDTH;
constexpr double BONUS_X = 525, BONUS_Y = 519;
// Room for the grid: the whole board, or the part left of the game-over card.
constexpr double GRID_MARGIN = 8;
constexpr qf::Rect WHOLE_BOARD{layout::BOARD_X + GRID_MARGIN, layout::BOARD_Y + GRID_MARGIN,
                               layout::BOARD_W - 2 * GRID_MARGIN, layout::BOARD_H - 2 * GRID_MARGIN};
// GAME_OVER_X is taken as the middle of the card, so half its width comes off to reach its left
// edge, then one more margin.
constexpr qf::Rect BESIDE_GAME_OVER{WHOLE_BOARD.x, WHOLE_BOARD.y,
                                    layout::GAME_OVER_X - layout::GAME_OVER_W / 2 - GRID_MARGIN - WHOLE_BOARD.x,
                                    WHOLE_BOARD.height};
// The grid's nine rows in its own coordinates, from where the first row's
// tall letters begin (below the top of their fields) to the bottom of the
// last row's dashes (4 high).
constexpr double GRID_TOP = GridLayout::FIRST_ROW + layout::GRID_LETTER_DY + 8,
                 GRID_BOTTOM = GridLayout::FIRST_ROW + 8 * GridLayout::ROW_PITCH + layout::UNDERLINE_DY + 4;
constexpr double GRID_MOVE_MS = 400;
constexpr double FIGURE_FADE_S = 0.6;

// The cast matters: std::toupper is undefined for a negative char other than EOF.
std::string upper(std::string s) {
  for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Both values are set together because an earlier fade may have left the object visible with alpha
// 0.
void showAt(qf::DisplayObject& d, double alpha) {
  d.visible = true;
  d.alpha = alpha;
}

void hideAt(qf::DisplayObject& d, double alpha) {
  d.visible = false;
  d.alpha = alpha;
}

// The object is made visible first, or a fade-in from hidden would not be seen. A fade to 0 leaves
// it visible at alpha 0, so a caller that wants it out of the way must hide it afterwards, for
// instance in `then`.
void fade(const std::shared_ptr<qf::DisplayObject>& d, double to, double seconds, qf::Callback<> then = {}) {
  d->visible = true;
  qf::Tween::to(d, seconds * 1000, {{qf::TweenProperty::Alpha, to}}, qf::ease::linear, std::move(then));
}

template <class F> void onClick(const std::shared_ptr<qf::DisplayObject>& d, F&& fn) {
  d->on(qf::MouseEvent::CLICK, [fn = std::forward<F>(fn)](qf::Event&) { fn(); });
}

} // namespace

GameMC::GameMC(const qf::Symbol& symbol) : Sprite(symbol) {
  name = "GameMC";
  for (int i = 0; i < TileRack::TILES; ++i)
    ScrambledList[std::size_t(i)] = requireChild<qf::Sprite>("sc" + std::to_string(i + 1));
  typedWord = requireChild<qf::TextField>("typedWord");
  score = requireChild<qf::TextField>("score");
  multiplier = requireChild<qf::TextField>("multiplier");
  sprMan = requireChild<qf::Sprite>("sprMan");
  time = sprMan->requireChild<qf::TextField>("time");
  btnEndGame = sprMan->requireChild<qf::MovieClip>("btnEndGame");
  sprRope = requireChild<qf::DisplayObject>("sprRope");
  letters = requireChild<qf::Sprite>("letters");
  btnNewGame = requireChild<qf::MovieClip>("btnNewGame");
  btnScramble = requireChild<qf::MovieClip>("btnScramble");
  btnSubmit = requireChild<qf::MovieClip>("btnSubmit");
  btnPause = requireChild<qf::MovieClip>("btnPause");
  btnQuitApp = requireChild<qf::MovieClip>("btnQuitApp");
  btnMoreGames = requireChild<qf::MovieClip>("btnMoreGames");
  mcMusicVol = requireChild<qf::Sprite>("mcMusicVol");
  mcSfxVol = requireChild<qf::Sprite>("mcSfxVol");
  mcAD = requireChild<qf::Sprite>("mcAD");
  btnNext = mcAD->requireChild<qf::MovieClip>("btnNext");
  mcArrow = requireChild<qf::MovieClip>("mcArrow");
  mcHelp = requireChild<qf::Sprite>("mcHelp");
  mcDict = requireChild<qf::Sprite>("mcDict");
  percent = mcDict->requireChild<qf::TextField>("percent");
  mcGO = requireChild<mcGameOver>("mcGO");
  auto table = mcGO->requireChild<qf::Sprite>("mcHighScores");
  btnDone = table->requireChild<qf::MovieClip>("btnDone");
  btnReset = table->requireChild<qf::MovieClip>("btnReset");
  // What the pointer takes: a tile as a whole, a knob by its grip; the
  // grid and the hint arrow not at all.
  for (auto& tile : ScrambledList) tile->mouseChildren = false;
  for (const auto& knob : {mcMusicVol, mcSfxVol}) knob->buttonMode = true;
  letters->mouseEnabled = letters->mouseChildren = false;
  mcArrow->mouseEnabled = mcArrow->mouseChildren = false;
  // The rest of the setup waits for the stage, because wire() adds listeners to it.
  on(qf::Event::ADDED_TO_STAGE, [this](qf::Event&) { setup(); });
}

void GameMC::setup() {
  // The screen may be added to the stage more than once; a second pass would register every
  // listener again and make one click act twice.
  if (setUp_) return;
  setUp_ = true;
  QFGameAPI::reportGameState(QFGameAPI::GAMESTATE_MAIN_MENU);
  showAt(*mcAD, 1);
  QFGameAPI::showAd(main::AD_X, main::AD_Y);
  // This is the inverse of applySlider(): a volume of 0.5 puts the knob half of SLIDER_WIDTH to
  // the right of SLIDER_LEFT.
  mcMusicVol->x = SLIDER_LEFT + SLIDER_WIDTH * main::mainPtr->musicVol;
  mcSfxVol->x = SLIDER_LEFT + SLIDER_WIDTH * main::mainPtr->sfxVol;
  sounds = std::make_unique<Sounds>();
  for (auto& tile : ScrambledList) tile->child<qf::TextField>("text")->setText("");
  func = Hook::None;
  dragTarget = nullptr;
  hideAt(*mcDict, 0);
  hideAt(*mcHelp, 0);
  hideAt(*mcGO, 0);
  showFigure(false);
  wire();
  btnQuitApp->visible = QFGameAPI::config->showQuitButtons;
  btnMoreGames->visible = QFGameAPI::config->showMoreGamesButtons;
  setEnabled(*btnScramble, false);
  setEnabled(*btnSubmit, false);
  showAt(*mcArrow, 1);
}

void GameMC::wire() {
  onClick(btnNext, [] { QFGameAPI::showNextAd(); });
  onClick(btnNewGame, [this] { newGame(); });
  onClick(btnSubmit, [this] { submit(); });
  onClick(btnScramble, [this] { scramble(); });
  onClick(btnPause, [] { main::mainPtr->handleDeactivate(); });
  onClick(btnQuitApp, [] { QFGameAPI::requestQuit(); });
  onClick(btnMoreGames, [] { QFGameAPI::showMoreGames(); });
  onClick(btnEndGame, [this] { endGame(); });
  for (int i = 0; i < TileRack::TILES; ++i) onClick(ScrambledList[std::size_t(i)], [this, i] { letterClicked(i); });
  onClick(typedWord, [this] { wordClicked(); });
  onClick(btnDone, [this] { closeGameOver(); });
  onClick(btnReset, [this] { mcGO->resetScores(); });
  mcGO->on(qf::Event::CANCEL, [this](qf::Event&) { closeGameOver(); });
  for (const auto& knob : {mcMusicVol, mcSfxVol})
    knob->on(qf::MouseEvent::MOUSE_DOWN, [this, knob](qf::Event&) { drag(knob); });
  // The release is heard on the stage because the pointer may have left the knob by then.
  stage()->on(qf::MouseEvent::MOUSE_UP, [this](qf::Event&) { dragStop(); });
  stage()->on(qf::KeyboardEvent::KEY_DOWN, [this](qf::Event& e) {
    if (auto* key = e.as<qf::KeyboardEvent>()) onKey(*key);
  });
}

void GameMC::initHelp() { fade(mcHelp, 1, 0.75); }

// ---- starting a game ----

bool GameMC::refuseWithoutSixLetterWord() {
  // Ask this only once isDone() is true: before that, a six-letter word may simply not have been
  // read yet.
  if (main::mainPtr->dictionary->hasSixLetterWord()) return false;
  qf::log::error("wordgame: the word list holds no six-letter word, so no game can start");
  return true;
}

void GameMC::newGame() {
  const cDictionary& dictionary = *main::mainPtr->dictionary;
  // The refusal comes before the host is told anything and before the banner goes, so nothing has
  // to be undone here. While the list is still loading, updateDictionary() makes the same check
  // later.
  if (dictionary.isDone() && refuseWithoutSixLetterWord()) return;
  QFGameAPI::reportGameState(QFGameAPI::GAMESTATE_PLAYING);
  if (mcAD->visible) {
    mcAD->visible = false;
    QFGameAPI::removeAd();
  }
  if (dictionary.isDone()) {
    // The game is set up only when the help has faded, since initGame() hides the help outright.
    fade(mcHelp, 0, 0.5, [this] { initGame(); });
  } else {
    fade(mcDict, 1, 0.5);
    fade(mcHelp, 0, 0.5);
    func = Hook::Dictionary;
  }
}

void GameMC::updateDictionary() {
  const cDictionary& dictionary = *main::mainPtr->dictionary;
  percent->setText(percentText(dictionary.getPercent()));
  if (!dictionary.isDone()) return;
  // Cleared before any fade starts; otherwise each following frame would come back here and start
  // the fade and the game again.
  func = Hook::None;
  if (refuseWithoutSixLetterWord()) {
    // The tap on New Game told the host "playing" and took the banner down:
    // no game follows, so the host is told the menu is back, with its banner.
    QFGameAPI::reportGameState(QFGameAPI::GAMESTATE_MAIN_MENU);
    showAt(*mcAD, 1);
    QFGameAPI::showAd(main::AD_X, main::AD_Y);
    fade(mcDict, 0, 0.5, [this] { mcDict->visible = false; });
    initHelp();
    return;
  }
  fade(mcDict, 0, 0.5, [this] { initGame(); });
}

// Clears what the last game left and then deals the new one. The order counts: SixWord feeds both
// the hidden list and the rack, and FinalList must be filled before layOutGrid() and the
// WordsNeeded count. func is set to Game near the end, so the first updateGame() finds everything
// ready.
void GameMC::initGame() {
  setEnabled(*btnScramble, true);
  setEnabled(*btnSubmit, true);
  hideAt(*mcArrow, 0);
  hideAt(*mcHelp, 0);
  hideAt(*mcDict, 0);
  hideAt(*mcGO, 0);
  score->setText("0");

  bEndGame = false;
  gameClock = GameClock{};
  StartHB = true;
  sounds->heartbeat.stop();
  Score = 0;
  ScoreMultiplier = 4;
  PointsPerLetter = POINTS_PER_LETTER;
  // The cosine of a quarter turn is 0, so the swing starts from the middle, at ROPE_X.
  ManRad = std::numbers::pi / 2;
  sprRope->scaleY = 0;
  showFigure(true);

  const cDictionary& dictionary = *main::mainPtr->dictionary;
  SixWord = chooseSixWord(dictionary);
  FinalList.clear();
  for (std::string& w : buildHiddenList(dictionary, SixWord)) FinalList.push_back({std::move(w)});

  rack.deal(SixWord);
  showTiles();
  for (auto& tile : ScrambledList) tile->buttonMode = true;
  layOutGrid();

  WordsGot = 0;
  WordsNeeded = int(FinalList.size());
  RandTime = rand(15, 40);
  func = Hook::Game;
  // A name field left focused by the last game-over panel must not take the typing.
  if (qf::Stage* s = stage()) s->setFocus(nullptr);
}

void GameMC::layOutGrid() {
  letters->removeChildren();
  HiddenList.clear();
  std::vector<std::string> words;
  for (const ListInfo& info : FinalList) words.push_back(info.word);
  GridLayout grid = layoutGrid(words);

  // Places need not come in the order of the words, so cells are gathered by word index first.
  // HiddenList then follows FinalList, with the letters of a word side by side.
  std::vector<std::vector<WordInfo>> cells(FinalList.size());
  for (const GridLayout::Place& place : grid.places) {
    const std::string& word = words[place.word];
    for (std::size_t k = 0; k < word.size(); ++k) {
      double x = place.x + GridLayout::PITCH * double(k), y = place.y;
      // Each cell carries its whole word, which lets submit() find a word's cells by comparing
      // strings.
      WordInfo cell{word, word[k], main::mainPtr->library().requireAs<qf::DisplayObject>("underline"),
                    std::make_shared<qf::TextField>(), {}};
      cell.sprLine->x = x + 3;
      cell.sprLine->y = y + layout::UNDERLINE_DY;
      cell.fmt.font = layout::GRID_FONT;
      cell.fmt.bold = true;
      cell.fmt.size = layout::GRID_LETTER_SIZE;
      cell.fmt.align = qf::TextAlign::Center;
      cell.fmt.color = 0x000000;
      qf::TextField& field = *cell.displetter;
      field.defaultTextFormat = cell.fmt;
      field.selectable = false;
      field.setWidth(34);
      field.setHeight(51);
      // Centres the 34 wide field on its dash, whatever the letter's own width.
      field.x = cell.sprLine->x + layout::UNDERLINE_WIDTH / 2 - field.width() / 2;
      field.y = y + layout::GRID_LETTER_DY;
      field.setText(std::string(1, word[k]));
      field.visible = false;
      letters->addChild(cell.sprLine);
      letters->addChild(cell.displetter);
      cells[place.word].push_back(std::move(cell));
    }
  }
  for (auto& word : cells)
    for (auto& cell : word) HiddenList.push_back(std::move(cell));

  // The first place sets both edges, so the zeros do not count as an edge: a grid from 100 to 300
  // keeps 100 as its left. With no places both stay 0.
  gridLeft = gridRight = 0;
  for (std::size_t i = 0; i < grid.places.size(); ++i) {
    const GridLayout::Place& place = grid.places[i];
    double right = place.x + GridLayout::PITCH * double(words[place.word].size());
    gridLeft = i == 0 ? place.x : std::min(gridLeft, place.x);
    gridRight = i == 0 ? right : std::max(gridRight, right);
  }
  // A glide begun by the last game-over panel would otherwise go on and overwrite the position set
  // next.
  qf::Tween::killTweensOf(letters.get());
  fitGrid(WHOLE_BOARD, false);
}

void GameMC::fitGrid(const qf::Rect& room, bool move) {
  // Shrunk when it is too wide for the room (never enlarged), and centred in it.
  double width = gridRight - gridLeft, height = GRID_BOTTOM - GRID_TOP;
  // The smallest ratio wins: a grid 1000 wide in a room 500 wide gets at most 0.5. The floor of 1
  // on the width avoids a division by zero for an empty grid.
  double scale = std::min({1.0, room.width / std::max(width, 1.0), room.height / height});
  // A grid point p appears at x + scale * p, so this puts the grid's middle on the room's middle.
  // At scale 1, a grid from 0 to 200 in a room from 8 to 408 gets x = 108 and spans 108 to 308.
  double x = room.x + room.width / 2 - scale * (gridLeft + gridRight) / 2;
  double y = room.y + room.height / 2 - scale * (GRID_TOP + GRID_BOTTOM) / 2;
  if (!move) {
    letters->scaleX = letters->scaleY = scale;
    letters->x = x;
    letters->y = y;
    return;
  }
  qf::Tween::to(letters, GRID_MOVE_MS,
                {{qf::TweenProperty::X, x},
                 {qf::TweenProperty::Y, y},
                 {qf::TweenProperty::ScaleX, scale},
                 {qf::TweenProperty::ScaleY, scale}},
                qf::ease::quadOut);
}

// The figure with its clock and End button, and its rope, belong to a
// running game; the menu shows neither.
void GameMC::showFigure(bool shown) {
  for (const auto& part : figure()) {
    // A fade-out left from the last game would otherwise dim the figure of the new one and then
    // hide it.
    qf::Tween::killTweensOf(part.get());
    part->alpha = 1;
    part->visible = shown;
  }
  btnEndGame->visible = shown;
}

void GameMC::figureLeaves() {
  // The End button has nothing left to end at once; the figure, drawn where
  // the game left it, fades out.
  btnEndGame->visible = false;
  for (const auto& part : figure()) {
    // The callback holds a weak pointer, so it does not keep the part alive by itself.
    std::weak_ptr<qf::DisplayObject> gone = part;
    fade(part, 0, FIGURE_FADE_S, [gone] {
      if (auto p = gone.lock()) p->visible = false;
    });
  }
}

// ---- tiles and typing ----

void GameMC::showTiles() {
  // A typed tile keeps its index and its letter and is only hidden, so it reappears in place when
  // the rack frees it. Capitals are for display alone; the rack's own letters stay as they are for
  // submit() to compare.
  for (int i = 0; i < TileRack::TILES; ++i) {
    auto& tile = ScrambledList[std::size_t(i)];
    tile->child<qf::TextField>("text")->setText(upper(std::string(1, rack.letter(i))));
    tile->visible = rack.isFree(i);
  }
  typedWord->setText(upper(rack.typed()));
}

void GameMC::letterClicked(int tile) {
  if (!running() || !rack.type(tile)) return;
  sounds->type.play();
  showTiles();
}

void GameMC::wordClicked() {
  if (!running() || rack.typed().empty()) return;
  if (rack.backspace() >= 0) sounds->backspace.play();
  showTiles();
}

void GameMC::scramble() {
  if (!running()) return;
  rack.ScrambleList();
  showTiles();
  sounds->scramble.play();
}

void GameMC::onKey(const qf::KeyboardEvent& e) {
  if (!running()) return;
  if (e.keyCode >= qf::key::A && e.keyCode < qf::key::A + 26) {
    // Letter key codes are consecutive, so A + 2 gives 'c'. Of two tiles with the same letter a
    // free one is used; a negative result means none is left and the key does nothing.
    int tile = rack.freeTileWith(char('a' + (e.keyCode - qf::key::A)));
    if (tile >= 0) letterClicked(tile);
  } else if (e.keyCode == qf::key::BACKSPACE) {
    wordClicked();
  } else if (e.keyCode == qf::key::ENTER) {
    submit();
  }
}

// ---- judging and scoring ----

void GameMC::submit() {
  if (!running()) return;
  const std::string typed = rack.typed();
  bool hit = false;
  for (WordInfo& cell : HiddenList) {
    // A visible cell means the word was already found, so entering it again is no hit: it earns
    // nothing and sounds like a wrong word. On a hit, all cells of the word open in this one pass.
    if (cell.word == typed && !cell.displetter->visible) {
      cell.displetter->visible = true;
      hit = true;
    }
  }
  if (hit) {
    int length = int(typed.size());
    // A four-letter word at multiplier 4 passes 16 * PointsPerLetter to AddScore() and hands the
    // clock 4 seconds.
    AddScore(ScoreMultiplier * PointsPerLetter * length);
    gameClock.AddTimeFor += length;
    showBonus(length);
    sounds->found.play();
    // The next updateGame() compares this with WordsNeeded and ends the game when they match.
    ++WordsGot;
  } else if (!typed.empty()) {
    sounds->noword.play();
  }
  // The typed letters go back to the rack after a hit and a miss alike.
  rack.clearTyped();
  showTiles();
}

void GameMC::AddScore(int points) {
  Score += scoreForPoints(points);
  score->setText(addCommas(static_cast<unsigned long long>(Score)));
}

void GameMC::showBonus(int seconds) {
  auto bonus = main::mainPtr->library().requireAs<qf::Sprite>("mcBonus");
  bonus->child<qf::TextField>("btext")->setText("+" + std::to_string(seconds) + "s");
  bonus->mouseEnabled = bonus->mouseChildren = false;
  bonus->x = BONUS_X;
  bonus->y = BONUS_Y;
  addChild(bonus);
  std::weak_ptr<qf::DisplayObject> label = bonus;
  // The target is where the figure hangs at this moment; the label does not follow its later
  // swing. It is removed on arrival, or each found word would leave one behind.
  qf::Tween::to(bonus, 750, {{qf::TweenProperty::X, sprMan->x}, {qf::TweenProperty::Y, sprMan->y}}, qf::ease::backOut,
                [this, label] {
                  if (auto l = label.lock()) removeChild(l.get());
                });
}

// ---- the frame ----

void GameMC::update(double step) {
  // Sliders are applied whatever func is, so the volume can be changed in the menu too.
  if (dragTarget) applySlider();
  if (func == Hook::Dictionary)
    updateDictionary();
  else if (func == Hook::Game)
    updateGame(step);
}

// The heartbeat may be looping while the volume changes, so the new multiplier is passed on to it.
void GameMC::updateSfx() { sounds->heartbeat.setVolMult(main::mainPtr->sfxVolMult); }

void GameMC::updateGame(double step) {
  gameClock.advance(step);
  // A reference, so the changes below reach the clock itself.
  double& TimeLeft = gameClock.TimeLeft;
  // StartHB lets the loop start once per dip below 10 seconds instead of on every frame. At 9
  // seconds it starts; a found word that brings the clock back to 12 stops it and arms it again.
  if (TimeLeft < 10 && StartHB) {
    sounds->heartbeat.loop(0, main::mainPtr->sfxVol, 9999);
    StartHB = false;
  } else if (TimeLeft >= 10) {
    sounds->heartbeat.stop();
    StartHB = true;
  }
  // The rest of this frame still runs after the game has ended, so the last multiplier, clock and
  // figure are drawn from the final time.
  if (TimeLeft <= 0 || WordsGot == WordsNeeded || bEndGame) {
    showAllHidden();
    initGameOver();
    // Ending with words missing, by the clock or the End button, counts as time run out: the -1
    // goes to the multiplier and clock texts, is then raised to 0, and UpdateRopeMan() draws the
    // full drop. When all words are found, the remaining time stands and the figure stays where it
    // was.
    if (WordsGot != WordsNeeded) TimeLeft = -1;
  }
  ScoreMultiplier = multiplierFor(TimeLeft);
  multiplier->setText(multiplierText(ScoreMultiplier));
  time->setText(clockText(TimeLeft));
  if (TimeLeft < 0) TimeLeft = 0;
  UpdateRopeMan(step);
  if (TimeLeft > 0) {
    RandTime -= step;
    if (RandTime < 0) {
      sounds->ambient[std::size_t(rand(0, 4))].play();
      RandTime = rand(15, 40);
    }
  }
}

void GameMC::UpdateRopeMan(double step) {
  // The share of the time used up: a quarter of TIME_MAX left gives 0.75. The clamp keeps the rope
  // between no length and full length even if the clock stands above TIME_MAX.
  double f = std::clamp(1 - gameClock.TimeLeft / TIME_MAX, 0.0, 1.0);
  ManRad += 0.8 * step;
  sprRope->scaleY = f;
  sprMan->x = ROPE_X + 4 * std::cos(ManRad);
  sprMan->y = MAN_TOP + MAN_DROP * f;
  // With y pointing down, a figure straight below the rope's top is at 90 degrees, which becomes
  // rotation 0. At 4 to the right and 100 below, the result is about -2.3 degrees, and rope and
  // figure share it so that they stay in line.
  double a = std::atan2(sprMan->y - ROPE_Y, sprMan->x - ROPE_X);
  sprMan->rotation = sprRope->rotation = (a - std::numbers::pi / 2) * 180 / std::numbers::pi;
}

void GameMC::showAllHidden() {
  for (WordInfo& cell : HiddenList) {
    // Found words keep their black letters; only the missed ones turn red.
    if (cell.displetter->visible) continue;
    cell.fmt.color = 0xFF0000;
    cell.displetter->setTextFormat(cell.fmt);
    cell.displetter->visible = true;
  }
}

void GameMC::initGameOver() {
  // From here running() is false, so tiles, keys and submit() do nothing and update() no longer
  // advances the game.
  func = Hook::None;
  QFGameAPI::reportGameState(QFGameAPI::GAMESTATE_GAME_END);
  setEnabled(*btnScramble, false);
  setEnabled(*btnSubmit, false);
  QFGameAPI::show3rdPartyAd("gameEnd");
  showAt(*mcAD, 1);
  QFGameAPI::showAd(main::AD_X, main::AD_Y);
  bEndGame = false;
  // Must be set before mcGO->init(), which shows this score; the panel also saves it later.
  main::mainPtr->globalScore = Score;
  // Without the host's leaderboard buttons the game shows its own panel and moves the grid aside.
  // Otherwise the score goes to the host and the grid stays centred.
  if (!QFGameAPI::config->showLeaderboardButtons) {
    showAt(*mcGO, 0);
    mcGO->init();
    fade(mcGO, 1, 0.25);
    fitGrid(BESIDE_GAME_OVER, true);
  } else {
    QFGameAPI::submitScore("HighScores", double(Score), "");
    QFGameAPI::showLeaderboard("HighScores");
  }
  if (sounds->heartbeat.playing()) sounds->heartbeat.stop();
  figureLeaves();
}

void GameMC::closeGameOver() {
  showAt(*mcArrow, 1);
  fitGrid(WHOLE_BOARD, true);
  std::weak_ptr<qf::DisplayObject> panel = mcGO;
  // Hidden once faded, so that a panel with alpha 0 does not stay over the board.
  fade(mcGO, 0, 0.25, [panel] {
    if (auto p = panel.lock()) p->visible = false;
  });
}

// ---- volume sliders ----

void GameMC::drag(const std::shared_ptr<qf::Sprite>& knob) {
  dragTarget = knob;
  // The bounds have no height, so the knob moves only along its track.
  knob->startDrag(true, qf::Rect{SLIDER_LEFT, knob->y, SLIDER_WIDTH, 0});
}

void GameMC::applySlider() {
  // The drag bounds keep this between 0 and 1: a quarter of the way along the track gives 0.25.
  double value = (dragTarget->x - SLIDER_LEFT) / SLIDER_WIDTH;
  (dragTarget == mcMusicVol ? main::mainPtr->musicVol : main::mainPtr->sfxVol) = value;
}

void GameMC::dragStop() {
  // The stage reports every release, including those that end no drag.
  if (!dragTarget) return;
  dragTarget->stopDrag();
  // A release in the same frame as the last move still counts.
  applySlider();
  // Cleared last, because applySlider() still needs to know which knob was held.
  dragTarget = nullptr;
}

} // namespace wordgame

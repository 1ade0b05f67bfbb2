// The word game module, loaded into a code domain of its own and played
// headless on the manual clock, with the harness in the host's place.
// Pictures of the screens go to the working folder when a test fails or
// WORDGAME_PICTURES is set.
#include "host_harness.hpp"
#include "rules.hpp"

#include "qf/bitmap.hpp"
#include "qf/files.hpp"
#include "qf/internal/test_hooks.hpp"
#include "qf/loader.hpp"
#include "qf/local_store.hpp"
#include "qf/log.hpp"
#include "qf/loop.hpp"
#include "qf/random.hpp"
#include "qf/sound.hpp"
#include "qf/stage.hpp"
#include "qf/text.hpp"
#include "qf/tween.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <set>
#include <sstream>

namespace {

using namespace qf;
using wordgame_harness::DisplayFlags;
using wordgame_harness::HostHarness;

class WordgameModuleTest : public ::testing::Test {
protected:
  void SetUp() override {
    Loop::instance().useManualClock();
    Files::setApplicationFolder(std::getenv("QF_APP_DIR"));
    storage = std::filesystem::path(testing::TempDir()) /
              ("wordgame-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(storage);
    Files::setStorageFolder(storage);
    test_hooks::resetLocalStores();
    Random::seed(2024);
    Loop::instance().setFrameHandler([this] { stage.runFrame(); });
  }

  void TearDown() override {
    bool keep = HasFailure() || std::getenv("WORDGAME_PICTURES");
    for (auto& [name, picture] : pictures)
      if (keep) picture->writePng(name + ".png");
    harness.reset();
    settle();
    Loop::instance().setFrameHandler(nullptr);
    SoundMixer::setVolume(1);
    test_hooks::resetLocalStores();
    test_hooks::resetFiles();
    Random::setGlobal(nullptr);
  }

  void settle() {
    for (int i = 0; i < 20 && Loop::instance().hasPostedWork(); ++i) Loop::instance().runOnce();
  }

  // Loads the module, completes the handshake and runs until the play screen shows.
  void startModule(DisplayFlags flags = {}, const char* file = "wordgame.qfm") {
    harness = std::make_unique<HostHarness>(stage, flags, file);
    harness->start();
    for (int i = 0; i < 20 && !harness->connected(); ++i) Loop::instance().runOnce();
    ASSERT_TRUE(harness->connected());
    Loop::instance().runFrames(2);
    ASSERT_NE(screen(), nullptr);
  }

  std::shared_ptr<DisplayObjectContainer> screen() const {
    auto main = harness->loader()->child<DisplayObjectContainer>("main");
    return main ? main->child<DisplayObjectContainer>("GameMC") : nullptr;
  }
  // A named object below the play screen: "sc1", "mcGO.mcSubmitScore.btnSubmit".
  DisplayObject& at(const std::string& path) const {
    std::shared_ptr<DisplayObject> found = screen();
    std::stringstream parts(path);
    for (std::string part; std::getline(parts, part, '.');) {
      auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(found);
      found = container ? container->getChildByName(part) : nullptr;
      if (!found) throw std::runtime_error("no " + path);
    }
    return *found;
  }
  bool enabled(const std::string& path) const { return dynamic_cast<InteractiveObject&>(at(path)).mouseEnabled; }
  std::string text(const std::string& path) const { return dynamic_cast<TextField&>(at(path)).text(); }

  void press(Point p) {
    stage.pointerMove(p);
    stage.pointerPress(p);
    stage.pointerRelease(p);
  }
  void click(const DisplayObject& d) {
    Rect b = d.getBounds(nullptr);
    press({b.x + b.width / 2, b.y + b.height / 2});
  }
  void click(const std::string& path) { click(at(path)); }
  void advance(std::int64_t ms) { Loop::instance().advance(ms); }

  void picture(const std::string& name) { pictures.emplace_back("wordgame_" + name, stage.snapshot()); }

  std::vector<std::string> traffic() const {
    std::vector<std::string> out;
    for (const auto& t : harness->traffic()) out.push_back(t.describe());
    return out;
  }
  // The traffic from `from` on, as described lines.
  std::vector<std::string> trafficSince(std::size_t from) const {
    auto all = traffic();
    return {all.begin() + std::ptrdiff_t(std::min(from, all.size())), all.end()};
  }

  // The hidden words as the grid holds them: runs of letter cells on one row, 24 apart.
  struct HiddenWord {
    std::string word;
    std::vector<std::shared_ptr<TextField>> cells;
    std::vector<std::shared_ptr<DisplayObject>> dashes; // each cell's underline
  };
  std::vector<HiddenWord> hiddenWords() const {
    std::vector<HiddenWord> words;
    const TextField* last = nullptr;
    std::shared_ptr<DisplayObject> dash;
    for (const auto& child : dynamic_cast<DisplayObjectContainer&>(at("letters")).children()) {
      auto cell = std::dynamic_pointer_cast<TextField>(child);
      if (!cell) {
        dash = child;
        continue;
      }
      if (!last || cell->y != last->y || std::abs(cell->x - last->x - 24) > 0.01) words.push_back({});
      words.back().word += cell->text();
      words.back().cells.push_back(cell);
      words.back().dashes.push_back(dash);
      last = cell.get();
    }
    return words;
  }
  // Where a cell's letter stands on the stage: its laid-out text, centred in the field.
  static Rect letterBox(const TextField& cell) {
    double w = cell.textWidth(), h = cell.textHeight();
    Point a = cell.localToGlobal({(cell.getBounds(&cell).width - w) / 2, 2});
    Point b = cell.localToGlobal({(cell.getBounds(&cell).width + w) / 2, 2 + h});
    return {a.x, a.y, b.x - a.x, b.y - a.y};
  }
  static bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
  }
  // The time left, read from the figure's height: it sinks 253 over the 90 s.
  double timeLeft() const { return 90 * (1 - (at("sprMan").y - 105) / 253); }
  // The first free tile that shows `letter`.
  DisplayObject* tileWith(char letter) const {
    for (int i = 1; i <= 6; ++i) {
      auto& tile = dynamic_cast<DisplayObjectContainer&>(at("sc" + std::to_string(i)));
      if (tile.visible && tile.child<TextField>("text")->text() == std::string(1, char(std::toupper(letter))))
        return &tile;
    }
    return nullptr;
  }
  std::string tileLetters() const {
    std::string s;
    for (int i = 1; i <= 6; ++i) s += text("sc" + std::to_string(i) + ".text");
    return s;
  }
  int multiplierNow() const { return std::stoi(text("multiplier")); }
  // Types a hidden word on the tiles and submits it.
  void spellAndSubmit(const std::string& word) {
    for (char c : word) {
      ASSERT_NE(tileWith(c), nullptr) << word;
      click(*tileWith(c));
    }
    click("btnSubmit");
  }

  // New Game, then time until the game runs (the word list may still be unpacking).
  void newGameAndWait() {
    click("btnNewGame");
    advance(6000);
    ASSERT_EQ(tileLetters().size(), 6u);
    ASSERT_TRUE(enabled("btnSubmit"));
  }

  Stage stage{1024, 600};
  std::unique_ptr<HostHarness> harness;
  std::filesystem::path storage;
  std::vector<std::pair<std::string, std::shared_ptr<BitmapData>>> pictures;
};

TEST_F(WordgameModuleTest, HandshakeThenMainMenuWithTheBanner) {
  startModule();
  EXPECT_EQ(traffic(), (std::vector<std::string>{"call showAdvertisement gameLoad,", "message qfGameReady",
                                                 "call reportGameState main_menu", "message qfShowAd 26,67"}));
  EXPECT_TRUE(at("mcAD").visible);
  EXPECT_TRUE(at("mcArrow").visible);
  EXPECT_FALSE(enabled("btnScramble"));
  EXPECT_FALSE(enabled("btnSubmit"));
  EXPECT_TRUE(at("btnQuitApp").visible);
  EXPECT_FALSE(at("sprMan").visible) << "the figure belongs to a running game";
  EXPECT_FALSE(at("sprRope").visible);
  EXPECT_EQ(at("mcMusicVol").x, 871);
  EXPECT_EQ(at("mcSfxVol").x, 848);
  advance(1000);
  EXPECT_TRUE(at("mcHelp").visible);
  EXPECT_DOUBLE_EQ(at("mcHelp").alpha, 1);
  picture("help");
}

// A whole game by clicks and keys: every hidden word found, the score
// entered in the local table under a typed name.
TEST_F(WordgameModuleTest, AGamePlayedToItsEndEntersTheLocalTable) {
  startModule();
  click("btnNewGame");
  advance(500);
  EXPECT_TRUE(at("mcDict").visible) << "the word list is still being unpacked";
  EXPECT_FALSE(at("mcAD").visible);
  std::string progress = text("mcDict.percent");
  EXPECT_NE(progress, "0%");
  EXPECT_NE(progress, "100%");
  picture("word_list");
  advance(5500);
  EXPECT_FALSE(at("mcDict").visible);
  EXPECT_FALSE(at("mcArrow").visible);
  picture("game_start");

  auto words = hiddenWords();
  ASSERT_FALSE(words.empty());
  long long expected = 0;
  bool keyboard = false;
  for (const HiddenWord& w : words) {
    int m = multiplierNow();
    for (char c : w.word) {
      if (keyboard) {
        stage.keyDown(key::A + std::uint32_t(c - 'a'));
      } else {
        DisplayObject* tile = tileWith(c);
        ASSERT_NE(tile, nullptr) << w.word;
        click(*tile);
      }
    }
    std::string typed = w.word;
    for (char& c : typed) c = char(std::toupper(c));
    EXPECT_EQ(text("typedWord"), typed);
    if (&w == &words.front()) {
      // A tap on the typed word takes its last letter back to its tile.
      click("typedWord");
      EXPECT_EQ(text("typedWord"), typed.substr(0, typed.size() - 1));
      ASSERT_NE(tileWith(w.word.back()), nullptr);
      click(*tileWith(w.word.back()));
      EXPECT_EQ(text("typedWord"), typed);
    }
    if (keyboard)
      stage.keyDown(key::ENTER);
    else
      click("btnSubmit");
    expected += 350LL * m * (long long)w.word.size();
    for (const auto& cell : w.cells) EXPECT_TRUE(cell->visible) << w.word;
    EXPECT_EQ(text("typedWord"), "");
    if (&w == &words[words.size() / 2]) picture("playing");
    keyboard = !keyboard;
    Loop::instance().runFrames(1);
  }
  EXPECT_EQ(text("score"), wordgame::addCommas(static_cast<unsigned long long>(expected)));
  EXPECT_EQ(harness->states(), (std::vector<std::string>{"main_menu", "playing", "game_end"}));

  advance(300);
  EXPECT_TRUE(at("mcGO").visible);
  EXPECT_DOUBLE_EQ(at("mcGO").alpha, 1);
  EXPECT_TRUE(at("mcGO.mcSubmitScore").visible);
  EXPECT_FALSE(at("mcGO.mcHighScores").visible);
  EXPECT_EQ(text("mcGO.mcSubmitScore.mcScoreText"), text("score"));
  EXPECT_EQ(text("mcGO.mcSubmitScore.InputText"), "Input Name Here");
  stage.textInput("Pip, the\nTester");
  picture("game_over");
  click("mcGO.mcSubmitScore.btnSubmit");

  ASSERT_TRUE(at("mcGO.mcHighScores").visible);
  std::string stored = LocalStore::get("TWX_GLIMBERRY_Scores")->value("scores").text();
  ASSERT_GT(expected, 1100) << "enters as the best";
  EXPECT_EQ(stored, "Pip theTester," + std::to_string(expected) +
                        ",Corvallen,1100,Corvallen,1000,Corvallen,900,Corvallen,800,Corvallen,700,"
                        "Corvallen,600,Corvallen,500,Corvallen,400,Corvallen,300");
  EXPECT_EQ(text("mcGO.mcHighScores.txtName").substr(0, 24), "Pip theTester\nCorvallen\n");
  EXPECT_TRUE(at("mcGO.mcHighScores.mcHighlight").visible);
  EXPECT_DOUBLE_EQ(at("mcGO.mcHighScores.mcHighlight").y, 66);
  picture("high_scores");

  click("mcGO.mcHighScores.btnDone");
  advance(300);
  EXPECT_FALSE(at("mcGO").visible);
  EXPECT_TRUE(at("mcArrow").visible);
}

TEST_F(WordgameModuleTest, TheClockRunsOutAndShowsTheMissedWordsInRed) {
  startModule();
  newGameAndWait();
  std::size_t mark = harness->traffic().size();
  auto words = hiddenWords();
  std::string before = tileLetters(), letters;
  click("btnScramble");
  letters = tileLetters();
  EXPECT_TRUE(std::is_permutation(letters.begin(), letters.end(), before.begin()));
  click("sc1");
  click("sc2");
  advance(92000);
  EXPECT_EQ(text("sprMan.time"), "0:00");
  EXPECT_EQ(text("multiplier"), "0x");
  EXPECT_DOUBLE_EQ(at("sprMan").y, 358) << "the berry at the bottom";
  EXPECT_FALSE(at("sprMan.btnEndGame").visible) << "nothing left to end";
  for (const HiddenWord& w : words)
    for (const auto& cell : w.cells) {
      EXPECT_TRUE(cell->visible);
      EXPECT_EQ(cell->getTextFormat().color, 0xFF0000u);
    }
  EXPECT_FALSE(at("sc1").visible) << "letters typed but not submitted stay typed";
  EXPECT_EQ(text("typedWord"), letters.substr(0, 2));
  EXPECT_EQ(trafficSince(mark),
            (std::vector<std::string>{"call reportGameState game_end", "call showAdvertisement gameEnd,",
                                      "message qfShowAd 26,67"}));
  picture("time_up");

  click("mcGO.mcSubmitScore.btnCancel");
  advance(300);
  EXPECT_FALSE(at("mcGO").visible);
  EXPECT_FALSE(LocalStore::get("TWX_GLIMBERRY_Scores")->has("scores")) << "cancel stores nothing";
  advance(500);
  EXPECT_FALSE(at("sprMan").visible) << "the figure, its clock and the End button leave the menu";
  EXPECT_FALSE(at("sprRope").visible);
  newGameAndWait();
  for (int i = 1; i <= 6; ++i) EXPECT_TRUE(at("sc" + std::to_string(i)).visible);
  EXPECT_EQ(text("typedWord"), "");
  EXPECT_TRUE(at("sprMan").visible);
  EXPECT_DOUBLE_EQ(at("sprMan").alpha, 1);
  EXPECT_TRUE(at("sprMan.btnEndGame").visible);
  EXPECT_TRUE(at("sprRope").visible);
}

TEST_F(WordgameModuleTest, AnUnreadableStoredTableIsReseeded) {
  auto store = LocalStore::get("TWX_GLIMBERRY_Scores");
  store->set("scores", "Ann,900,Bo");
  store->flush();
  trace::Capture capture;
  startModule();
  newGameAndWait();
  click("sprMan.btnEndGame");
  Loop::instance().runFrames(1);
  click("mcGO.mcSubmitScore.btnSubmit");
  EXPECT_EQ(store->value("scores").text(),
            "Corvallen,1100,Corvallen,1000,Corvallen,900,Corvallen,800,Corvallen,700,Corvallen,600,Corvallen,500,"
            "Corvallen,400,Corvallen,300,Corvallen,200")
      << "a score of 0 enters nothing, and the table is written back";
  EXPECT_FALSE(at("mcGO.mcHighScores.mcHighlight").visible);
  EXPECT_EQ(capture.texts("error"),
            std::vector<std::string>{"wordgame: the stored score table is unreadable; it is reseeded"});
}

// Each hidden letter is a field of its own, in the game's face, centred on
// its dash with its baseline above it; no letter touches another, in its
// word or in the rows around it, whatever the size of the list.
TEST_F(WordgameModuleTest, EachLetterStandsOnItsDashClearOfTheOthers) {
  startModule();
  for (std::uint32_t seed : {2024u, 878u}) { // 878 draws "pastel", which hides 60 words
    Random::seed(seed);
    newGameAndWait();
    click("sprMan.btnEndGame");
    advance(1000);
    std::vector<Rect> boxes;
    for (const HiddenWord& w : hiddenWords()) {
      for (std::size_t k = 0; k < w.cells.size(); ++k) {
        const TextField& cell = *w.cells[k];
        ASSERT_EQ(cell.text().size(), 1u) << w.word;
        EXPECT_EQ(cell.getTextFormat().font, "Comfortaa") << w.word;
        Rect letter = letterBox(cell), dash = w.dashes[k]->getBounds(nullptr);
        EXPECT_NEAR(letter.x + letter.width / 2, dash.x + dash.width / 2, 0.5) << w.word << " letter " << k;
        // Its descenders end just above the dash.
        EXPECT_LE(letter.bottom(), dash.y) << w.word;
        EXPECT_GE(letter.bottom(), dash.y - 4) << w.word << ": the letter stands on its dash";
        boxes.push_back(letter);
      }
    }
    ASSERT_GT(boxes.size(), 20u);
    for (std::size_t i = 0; i < boxes.size(); ++i)
      for (std::size_t j = i + 1; j < boxes.size(); ++j) EXPECT_FALSE(overlap(boxes[i], boxes[j])) << i << ", " << j;
    // The widest letters keep clear too: their ink is narrower than the pitch.
    TextField probe;
    probe.defaultTextFormat = hiddenWords().front().cells.front()->getTextFormat();
    probe.setWidth(60);
    probe.setHeight(60);
    for (const char* wide : {"m", "w"}) {
      probe.setText(wide);
      BitmapData ink(60, 60, true, 0);
      ink.draw(probe);
      int columns = 0;
      for (int x = 0; x < 60; ++x) {
        bool inked = false;
        for (int y = 0; y < 60 && !inked; ++y) inked = (ink.getPixel32(x, y) >> 24) > 0x40;
        columns += inked;
      }
      EXPECT_GT(columns, 10) << wide;
      EXPECT_LE(columns, 24 - 3) << wide;
    }
    picture("grid_" + std::to_string(seed));
    click("mcGO.mcSubmitScore.btnCancel");
    advance(500);
  }
}

// Found and missed words stay in sight: during play the grid fills the
// board; at the end it moves beside the game-over card (on either page), and
// back when the card closes. No letter is cut by the card, the board's edge
// or the hint arrow that returns with the closed card.
TEST_F(WordgameModuleTest, TheGridStaysInSightBesideTheGameOverCard) {
  startModule();
  const Rect board{350, 75, 653, 372};
  for (std::uint32_t seed : {2024u, 878u, 3u}) { // 3 puts a word right below New Game
    SCOPED_TRACE(seed);
    Random::seed(seed);
    newGameAndWait();
    auto inSight = [&](const char* when, const Rect* card) {
      for (const HiddenWord& w : hiddenWords())
        for (const auto& cell : w.cells) {
          Rect b = letterBox(*cell);
          EXPECT_TRUE(b.x >= board.x && b.right() <= board.right() && b.y >= board.y && b.bottom() <= board.bottom())
              << when << ": " << w.word;
          if (card) {
            EXPECT_FALSE(overlap(b, *card)) << when << ": " << w.word;
          }
        }
    };
    inSight("playing", nullptr);
    Rect playing = at("letters").getBounds(nullptr);
    click("sprMan.btnEndGame");
    advance(1000);
    Rect card = at("mcGO").getBounds(nullptr);
    EXPECT_GT(card.x, board.x + 250) << "the card leaves the left of the board to the grid";
    inSight("name entry", &card);
    click("mcGO.mcSubmitScore.btnSubmit");
    ASSERT_TRUE(at("mcGO.mcHighScores").visible);
    inSight("score table", &card);
    click("mcGO.mcHighScores.btnDone");
    advance(1000);
    Rect after = at("letters").getBounds(nullptr);
    EXPECT_NEAR(after.x, playing.x, 0.01);
    EXPECT_NEAR(after.width, playing.width, 0.01);
    // The hint arrow comes back with the closed card, and points past the grid.
    ASSERT_TRUE(at("mcArrow").visible);
    Rect arrow = at("mcArrow").getBounds(nullptr);
    inSight("closed", &arrow);
  }
}

TEST_F(WordgameModuleTest, WithTheHostsLeaderboardTheScoreGoesToTheHost) {
  startModule({true, true, true});
  newGameAndWait();
  auto words = hiddenWords();
  for (char c : words.front().word) click(*tileWith(c));
  click("btnSubmit");
  std::string score = text("score");
  std::size_t mark = harness->traffic().size();
  click("sprMan.btnEndGame");
  Loop::instance().runFrames(1);
  std::string digits;
  for (char c : score)
    if (c != ',') digits += c;
  EXPECT_EQ(trafficSince(mark),
            (std::vector<std::string>{"call reportGameState game_end", "call showAdvertisement gameEnd,",
                                      "message qfShowAd 26,67", "call submitScore HighScores," + digits + ",",
                                      "message qfShowLeaderBoard HighScores"}));
  EXPECT_FALSE(at("mcGO").visible);
  EXPECT_EQ(text("sprMan.time"), "0:00");
}

TEST_F(WordgameModuleTest, APauseFreezesTheClockUntilTheCoverIsPressed) {
  startModule();
  newGameAndWait();
  advance(3000);
  std::string clock = text("sprMan.time");
  std::size_t mark = harness->traffic().size();
  harness->notify("qfwGamePausing");
  auto cover = harness->loader()->child<DisplayObjectContainer>("main")->getChildByName("PausedClip");
  ASSERT_NE(cover, nullptr);
  EXPECT_EQ(stage.frameRate(), 5);
  EXPECT_EQ(SoundMixer::volume(), 0);
  advance(10000);
  harness->notify("qfwGamePausing");
  harness->notify("qfwGameResumed");
  advance(1000);
  EXPECT_EQ(text("sprMan.time"), clock);
  EXPECT_TRUE(cover->parent()) << "the host's resume leaves the cover up";
  picture("paused");
  press({512, 300});
  EXPECT_FALSE(cover->parent());
  EXPECT_EQ(stage.frameRate(), 32);
  EXPECT_EQ(SoundMixer::volume(), 1);
  EXPECT_TRUE(trafficSince(mark).empty()) << "a pause during a game leaves the banner alone";
  advance(2000);
  EXPECT_NE(text("sprMan.time"), clock);
}

TEST_F(WordgameModuleTest, APauseBetweenGamesTakesTheBannerDown) {
  startModule();
  std::size_t mark = harness->traffic().size();
  click("btnPause");
  EXPECT_EQ(trafficSince(mark), std::vector<std::string>{"message qfRemoveAd"});
  press({100, 100});
  EXPECT_EQ(trafficSince(mark), (std::vector<std::string>{"message qfRemoveAd", "message qfShowAd 26,67"}));

  // The more-games page pauses without a cover; a pausing notice meanwhile is ignored.
  click("btnMoreGames");
  EXPECT_EQ(stage.frameRate(), 5);
  harness->notify("qfwGamePausing");
  EXPECT_EQ(harness->loader()->child<DisplayObjectContainer>("main")->getChildByName("PausedClip"), nullptr);
  harness->notify("qfwMoreGamesDismissed");
  EXPECT_EQ(stage.frameRate(), 32);
  EXPECT_EQ(SoundMixer::volume(), 1);
}

// Loudness of what the mixer put out since `from` (frames of two samples).
double loudness(std::size_t from) {
  const auto& mixed = test_hooks::capturedSound();
  double sum = 0;
  for (std::size_t i = from; i < mixed.size(); ++i) sum += double(mixed[i]) * mixed[i];
  return mixed.size() > from ? std::sqrt(sum / double(mixed.size() - from)) : 0;
}

TEST_F(WordgameModuleTest, SlidersSetTheLoudnessOfMusicAndEffects) {
  test_hooks::captureMixedSound(true);
  startModule();
  advance(1500);
  auto dragTo = [&](const char* knob, double x) {
    Rect b = at(knob).getBounds(nullptr);
    Point p{b.x + b.width / 2, b.y + b.height / 2};
    stage.pointerMove(p);
    stage.pointerPress(p);
    stage.pointerMove({x, p.y + 30});
    Loop::instance().runFrames(1);
    stage.pointerRelease({x, p.y + 30});
  };
  // One whole turn of the music loop each time, so the tune is the same.
  constexpr std::int64_t loopMs = 19200;
  std::size_t mark = test_hooks::capturedSound().size();
  advance(loopMs);
  double music = loudness(mark);
  EXPECT_GT(music, 0.01);

  dragTo("mcMusicVol", 2000);
  EXPECT_EQ(at("mcMusicVol").x, 963);
  EXPECT_EQ(at("mcMusicVol").y, 521);
  advance(100);
  mark = test_hooks::capturedSound().size();
  advance(loopMs);
  EXPECT_NEAR(loudness(mark) / music, 1 / 0.6, 0.02) << "full music against the default of 0.6";

  dragTo("mcMusicVol", -50);
  dragTo("mcSfxVol", -50);
  EXPECT_EQ(at("mcMusicVol").x, 733);
  EXPECT_EQ(at("mcSfxVol").x, 733);
  newGameAndWait();
  advance(100);
  mark = test_hooks::capturedSound().size();
  click("sc1");
  advance(200);
  EXPECT_EQ(loudness(mark), 0) << "no music, and the tap at effects volume 0";

  dragTo("mcSfxVol", 2000);
  mark = test_hooks::capturedSound().size();
  click("sc2");
  advance(200);
  EXPECT_GT(loudness(mark), 0.001);
  test_hooks::captureMixedSound(false);
}

TEST_F(WordgameModuleTest, QuittingUnloadsTheGameWithEverythingItRegistered) {
  std::size_t listenersBefore = EventDispatcher::totalListenerCount();
  startModule();
  newGameAndWait();
  click("btnSubmit");
  click("btnQuitApp");
  EXPECT_EQ(traffic().back(), "message qfRequestQuitGame");
  EXPECT_FALSE(harness->connected());
  settle();
  EXPECT_EQ(Loader::openCodeModules(), 0u);
  EXPECT_EQ(Tween::activeCount(), 0u);
  harness.reset();
  settle();
  EXPECT_EQ(EventDispatcher::totalListenerCount(), listenersBefore);
}

// A hit adds as many seconds as the word has letters: the label reads
// "+Ls", and the clock runs up 4 s a second, standing still meanwhile.
TEST_F(WordgameModuleTest, AFoundWordBuysASecondPerLetter) {
  startModule();
  newGameAndWait();
  advance(20000);
  auto words = hiddenWords();
  std::vector<std::string> picks{words.front().word, words.back().word};
  ASSERT_NE(picks[0].size(), picks[1].size());
  for (const std::string& word : picks) {
    double before = timeLeft();
    spellAndSubmit(word);
    std::shared_ptr<TextField> label;
    for (const auto& child : screen()->children())
      if (auto bonus = std::dynamic_pointer_cast<DisplayObjectContainer>(child))
        if (auto text = bonus->child<TextField>("btext")) label = text;
    ASSERT_NE(label, nullptr) << word;
    EXPECT_EQ(label->text(), "+" + std::to_string(word.size()) + "s");
    advance(std::int64_t(word.size()) * 250);
    EXPECT_NEAR(timeLeft(), before + double(word.size()), 0.2) << word << ": refilled, not run down";
    advance(2000);
    EXPECT_NEAR(timeLeft(), before + double(word.size()) - 2, 0.2) << word << ": then runs down again";
  }
  advance(1000);
  for (const auto& child : screen()->children())
    if (auto bonus = std::dynamic_pointer_cast<DisplayObjectContainer>(child)) {
      EXPECT_EQ(bonus->child<TextField>("btext"), nullptr) << "the labels are gone";
    }
}

// Under ten seconds the heartbeat loops, started once; a refill past ten
// stops it, and so does the end of the game.
TEST_F(WordgameModuleTest, TheHeartbeatSoundsUnderTenSeconds) {
  trace::Capture capture;
  startModule();
  newGameAndWait();
  auto heartbeat = [&] {
    std::vector<std::string> out;
    for (const std::string& line : capture.texts("sound"))
      if (line.find(" heartbeat") != std::string::npos) out.push_back(line.substr(0, line.find(" start=")));
    return out;
  };
  advance(78000);
  EXPECT_TRUE(heartbeat().empty());
  advance(3000);
  ASSERT_LT(timeLeft(), 10);
  advance(1000);
  EXPECT_EQ(heartbeat(), std::vector<std::string>{"play heartbeat"});
  spellAndSubmit(hiddenWords().back().word); // six letters: over ten seconds again
  advance(2000);
  EXPECT_GE(timeLeft(), 10);
  EXPECT_EQ(heartbeat(), (std::vector<std::string>{"play heartbeat", "stop heartbeat"}));
  advance(6000);
  ASSERT_LT(timeLeft(), 10);
  click("sprMan.btnEndGame");
  Loop::instance().runFrames(1);
  EXPECT_EQ(heartbeat(), (std::vector<std::string>{"play heartbeat", "stop heartbeat", "play heartbeat",
                                                   "stop heartbeat"}));
}

// The figure sways 4 pixels to each side at 0.8 radians a second from its
// start at pi/2, and hangs along its rope: both turn by the rope's angle
// from the anchor (162, 90), and the rope stretches with the time used.
TEST_F(WordgameModuleTest, TheFigureSwaysAndTurnsOnItsRope) {
  startModule();
  newGameAndWait();
  const DisplayObject &man = at("sprMan"), &rope = at("sprRope");
  std::set<long> sides;
  for (int sample = 0; sample < 12; ++sample) {
    advance(700);
    double used = 90 - timeLeft(); // no word found: the sway's clock is the game's
    double x = 162 + 4 * std::cos(std::numbers::pi / 2 + 0.8 * used);
    EXPECT_NEAR(man.x, x, 1e-6) << used;
    double turn = std::atan2(man.y - 90, man.x - 162) * 180 / std::numbers::pi - 90;
    EXPECT_NEAR(man.rotation, turn, 1e-6) << used;
    EXPECT_NEAR(rope.rotation, turn, 1e-6) << used;
    EXPECT_NEAR(rope.scaleY, used / 90, 1e-6) << used;
    sides.insert(std::lround(man.x - 162));
  }
  EXPECT_TRUE(sides.count(-4) || sides.count(-3)) << "swings left";
  EXPECT_TRUE(sides.count(4) || sides.count(3)) << "and right";
}

// A score entering below the first row puts the highlight 26.5 pixels a
// row lower; the name that entered is offered at the next opening, and a
// name that did not enter is not remembered.
TEST_F(WordgameModuleTest, TheHighlightMarksTheRowAndTheNameIsOfferedAgain) {
  auto store = LocalStore::get("TWX_GLIMBERRY_Scores");
  store->set("scores", "A,9000000,B,8000000,C,7000000,D,0,E,0,F,0,G,0,H,0,I,0,J,0");
  store->flush();
  startModule();
  newGameAndWait();
  spellAndSubmit(hiddenWords().front().word);
  click("sprMan.btnEndGame");
  advance(500);
  EXPECT_EQ(text("mcGO.mcSubmitScore.InputText"), "Input Name Here");
  stage.textInput("Pip");
  click("mcGO.mcSubmitScore.btnSubmit");
  EXPECT_TRUE(at("mcGO.mcHighScores.mcHighlight").visible);
  EXPECT_DOUBLE_EQ(at("mcGO.mcHighScores.mcHighlight").y, 66 + 26.5 * 3);
  EXPECT_DOUBLE_EQ(at("mcGO.mcHighScores.mcHighlight").x, -200);
  EXPECT_EQ(text("mcGO.mcHighScores.txtName").substr(0, 10), "A\nB\nC\nPip\n");
  picture("highlight_row_3");
  click("mcGO.mcHighScores.btnDone");

  for (const char* offered : {"Pip", "Pip"}) {
    newGameAndWait();
    click("sprMan.btnEndGame");
    advance(500);
    EXPECT_EQ(text("mcGO.mcSubmitScore.InputText"), offered);
    stage.textInput("Zed"); // a score of 0 enters nothing
    click("mcGO.mcSubmitScore.btnSubmit");
    EXPECT_FALSE(at("mcGO.mcHighScores.mcHighlight").visible);
    click("mcGO.mcHighScores.btnDone");
  }
}

// Enter saves a typed name; the untouched placeholder waits for Save, so
// that an Enter meant for the last word enters nothing.
TEST_F(WordgameModuleTest, EnterSavesATypedNameButNotTheUntouchedPlaceholder) {
  startModule();
  newGameAndWait();
  spellAndSubmit(hiddenWords().front().word);
  click("sprMan.btnEndGame");
  advance(500);
  stage.keyDown(key::ENTER);
  EXPECT_TRUE(at("mcGO.mcSubmitScore").visible);
  stage.textInput("Pip");
  stage.keyDown(key::ENTER);
  ASSERT_TRUE(at("mcGO.mcHighScores").visible);
  EXPECT_NE(text("mcGO.mcHighScores.txtName").find("Pip\n"), std::string::npos);
}

// The music starts silent and rises to its full level over its first
// second: the same stretch of the tune, heard again a turn later, is as
// loud from one second on and twice as loud at half a second.
TEST_F(WordgameModuleTest, TheMusicFadesInOverItsFirstSecond) {
  trace::Capture capture;
  test_hooks::captureMixedSound(true);
  std::int64_t captureStart = Loop::instance().clock().nowMs();
  startModule();
  constexpr std::int64_t loopMs = 19200;
  advance(loopMs + 2000);
  std::int64_t musicStart = -1;
  for (const auto& line : capture.lines())
    if (line.category == "sound" && line.text.rfind("play music", 0) == 0) musicStart = line.ms;
  ASSERT_GE(musicStart, 0);
  auto loudnessOf = [&](std::int64_t fromMs, std::int64_t toMs) {
    const auto& mixed = test_hooks::capturedSound();
    auto index = [&](std::int64_t ms) { return std::size_t(double(musicStart - captureStart + ms) * 44.1) * 2; };
    double sum = 0;
    for (std::size_t i = index(fromMs); i < index(toMs); ++i) sum += double(mixed.at(i)) * mixed.at(i);
    return std::sqrt(sum / double(index(toMs) - index(fromMs)));
  };
  EXPECT_LT(loudnessOf(0, 25), 1e-4) << "silent in the first frame";
  EXPECT_GT(loudnessOf(loopMs, loopMs + 25), 1e-3);
  EXPECT_NEAR(loudnessOf(450, 550) / loudnessOf(loopMs + 450, loopMs + 550), 0.5, 0.06);
  EXPECT_NEAR(loudnessOf(1050, 1800) / loudnessOf(loopMs + 1050, loopMs + 1800), 1, 0.01);
  test_hooks::captureMixedSound(false);
}

// The same module built on a damaged word-list picture: letters outside a
// to z, no final 0 and no six-letter word.
TEST_F(WordgameModuleTest, ADamagedWordListRefusesGamesWithoutFailing) {
  Files::setApplicationFolder(std::filesystem::current_path() / "fixture-app");
  trace::Capture capture;
  startModule({}, "wordgame_faulty.qfm");
  std::size_t mark = harness->traffic().size();
  click("btnNewGame");
  advance(500);
  EXPECT_TRUE(at("mcDict").visible);
  EXPECT_FALSE(at("mcAD").visible);
  advance(6000);
  const std::string refusal = "wordgame: the word list holds no six-letter word, so no game can start";
  EXPECT_EQ(capture.texts("error"), std::vector<std::string>{refusal});
  EXPECT_FALSE(at("mcDict").visible);
  EXPECT_TRUE(at("mcHelp").visible);
  EXPECT_EQ(tileLetters(), "");
  // The host heard "playing" and took the banner down; the refusal gives both back.
  EXPECT_EQ(trafficSince(mark),
            (std::vector<std::string>{"call reportGameState playing", "message qfRemoveAd",
                                      "call reportGameState main_menu", "message qfShowAd 26,67"}));
  EXPECT_TRUE(at("mcAD").visible);
  // Once the list is known to be unusable, New Game refuses before telling the host anything.
  mark = harness->traffic().size();
  click("btnNewGame");
  advance(1000);
  EXPECT_EQ(capture.texts("error"), (std::vector<std::string>{refusal, refusal}));
  EXPECT_TRUE(trafficSince(mark).empty());
  EXPECT_EQ(harness->states(), (std::vector<std::string>{"main_menu", "playing", "main_menu"}));
  EXPECT_FALSE(enabled("btnSubmit"));
}

// The same module on a library whose play screen places the Shuffle button
// without its name: the play screen fails as it is made, naming the part,
// instead of running with a button that does nothing.
TEST_F(WordgameModuleTest, APartMissingFromTheArtFailsNamingIt) {
  Files::setApplicationFolder(std::filesystem::current_path() / "fixture-app");
  trace::Capture capture;
  harness = std::make_unique<HostHarness>(stage, DisplayFlags{}, "wordgame_unbound.qfm");
  harness->start();
  for (int i = 0; i < 20 && !harness->connected(); ++i) Loop::instance().runOnce();
  ASSERT_TRUE(harness->connected());
  Loop::instance().runFrames(2);
  EXPECT_EQ(screen(), nullptr);
  auto errors = capture.texts("error");
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors.front(),
            "the game failed: GameMC \"GameMC\" has no child \"btnScramble\" of the class its code binds");
}

} // namespace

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
  };
  std::vector<HiddenWord> hiddenWords() const {
    std::vector<HiddenWord> words;
    const TextField* last = nullptr;
    for (const auto& child : dynamic_cast<DisplayObjectContainer&>(at("letters")).children()) {
      auto cell = std::dynamic_pointer_cast<TextField>(child);
      if (!cell) continue;
      if (!last || cell->y != last->y || std::abs(cell->x - last->x - 24) > 0.01) words.push_back({});
      words.back().word += cell->text();
      words.back().cells.push_back(cell);
      last = cell.get();
    }
    return words;
  }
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
  newGameAndWait();
  for (int i = 1; i <= 6; ++i) EXPECT_TRUE(at("sc" + std::to_string(i)).visible);
  EXPECT_EQ(text("typedWord"), "");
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

TEST_F(WordgameModuleTest, ALongListIsShrunkToStayOnTheBoard) {
  startModule();
  Random::seed(878); // draws "pastel", which hides 60 words
  newGameAndWait();
  auto words = hiddenWords();
  ASSERT_GE(words.size(), 45u);
  const Rect board{350, 75, 653, 372};
  for (const HiddenWord& w : words) {
    Rect b = w.cells.front()->getBounds(nullptr).united(w.cells.back()->getBounds(nullptr));
    EXPECT_GE(b.x, board.x) << w.word;
    EXPECT_LE(b.right(), board.right()) << w.word;
    EXPECT_GE(b.y, board.y) << w.word;
    EXPECT_LE(b.bottom(), board.bottom()) << w.word;
  }
  click("sprMan.btnEndGame");
  Loop::instance().runFrames(1);
  click("mcGO.mcSubmitScore.btnCancel");
  advance(300);
  picture("long_list");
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

// The same module built on a damaged word-list picture: letters outside a
// to z, no final 0 and no six-letter word.
TEST_F(WordgameModuleTest, ADamagedWordListRefusesGamesWithoutFailing) {
  Files::setApplicationFolder(std::filesystem::current_path() / "fixture-app");
  trace::Capture capture;
  startModule({}, "wordgame_faulty.qfm");
  click("btnNewGame");
  advance(500);
  EXPECT_TRUE(at("mcDict").visible);
  advance(6000);
  const std::string refusal = "wordgame: the word list holds no six-letter word, so no game can start";
  EXPECT_EQ(capture.texts("error"), std::vector<std::string>{refusal});
  EXPECT_FALSE(at("mcDict").visible);
  EXPECT_TRUE(at("mcHelp").visible);
  EXPECT_EQ(tileLetters(), "");
  click("btnNewGame");
  advance(1000);
  EXPECT_EQ(capture.texts("error"), (std::vector<std::string>{refusal, refusal}));
  EXPECT_EQ(harness->states(), (std::vector<std::string>{"main_menu", "playing"}));
  EXPECT_FALSE(enabled("btnSubmit"));
}

} // namespace

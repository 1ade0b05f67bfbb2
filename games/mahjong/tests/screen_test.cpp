// The game screen on the module's packed library inside the studio shell,
// with the host played through the API class: the run's clock and texts,
// the level's end and the panels, pause and resume, and the ways off the
// screen. Each of the screen's faults mended has its case here.
#include "classes.hpp"
#include "game_interface.hpp"

#include "studio/build.hpp"
#include "studio/helpers.hpp"
#include "studio/my_game.hpp"
#include "studio/save.hpp"
#include "studio/shell.hpp"
#include "studio/sound_output.hpp"

#include "class_state.hpp"
#include "packed_library.hpp"
#include "qfgameapi/QFGameAPI.hpp"

#include "qf/files.hpp"
#include "qf/input_events.hpp"
#include "qf/internal/test_hooks.hpp"
#include "qf/loop.hpp"
#include "qf/random.hpp"
#include "qf/reflect.hpp"
#include "qf/stage.hpp"
#include "qf/symbol_library.hpp"
#include "qf/text.hpp"
#include "qf/log.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace {

namespace api = mahjong_screen_test_api;
namespace studio = mahjong_screen_test;
using mahjong_game::GameInterface;
using studio::Helpers;
using studio::Save;
using studio::StudioShell;

// Writes down each sound by name in the order played, with "stop all" among them. It claims to
// have every sound, so none counts as absent here.
class RecordingSounds : public studio::SoundOutput {
public:
  std::vector<std::string> log;
  bool has(const std::string&) const override { return true; }
  void play(const std::string& name, int) override { log.push_back(name); }
  void stopAll() override { log.push_back("stop all"); }
  std::size_t count(const std::string& name) const { return std::size_t(std::count(log.begin(), log.end(), name)); }
};

// Stands in for the host's side of the API. A journal line is the method and its first argument
// only, such as "reportGameState playing"; further arguments are not recorded.
class RecordingHost : public qf::Reflective {
public:
  std::vector<std::string> journal;
  bool has(std::string_view member) const override { return member == "reportGameState"; }
  qf::Value call(std::string_view method, const qf::List& args) override {
    journal.push_back(std::string(method) + " " + (args.empty() ? "" : args[0].toString()));
    return {};
  }
  std::size_t count(const std::string& line) const { return std::size_t(std::count(journal.begin(), journal.end(), line)); }
};

// Packs the art from its folder, letting edit change the XML first, and returns null when packing
// fails. The classes are registered with the global random source, so SetUp seeds that before
// calling this.
std::shared_ptr<qf::SymbolLibrary> mahjongLibrary(const std::function<void(std::string&)>& edit = {}) {
  auto library = studio_tests::packLibraryFolder(MAHJONG_LIBRARY_DIR, edit);
  if (!library) return nullptr;
  mahjong_game::registerClasses(library, qf::Random::global());
  return library;
}

// Runs the real screen in the real shell on a manual clock, with recorders for sound and host.
// Time moves only when a test advances it or runs frames, so delays can be checked to the
// millisecond.
class MahjongScreen : public ::testing::Test {
protected:
  void SetUp() override {
    qf::Loop::instance().useManualClock();
    studio_tests::useFreshStorage("mahjong-screen-");
    qf::setSystemLanguage("en");
    qf::Random::seed(7);
    // These are statics that outlive a test; a score or saved run left by an earlier one would
    // otherwise show up in the next.
    Helpers::build = &studio::Build::mahjong();
    Helpers::stageMc.reset();
    Helpers::mc.reset();
    Helpers::myScore = 0;
    Save::level = Save::score = Save::time = 0;
    Save::os.reset();
    studio::MyGame::reset();
    sounds = std::make_shared<RecordingSounds>();
    studio::SoundOutput::use(sounds);
    qf::Loop::instance().setFrameHandler([this] { stage.runFrame(); });
    api::detail::classState = {};
    api::registerApiClass(registry);
    cls = registry.find("com.quillfern.qfgameapi.QFGameAPI");
    library = mahjongLibrary();
    // A fatal failure here makes the test body be skipped, but TearDown still runs, with shell
    // possibly null.
    ASSERT_TRUE(library);
    shell = library->createAs<StudioShell>("Shell");
    stage.addChild(shell);
    qf::Loop::instance().runFrames(1);
    // The host object is handed over before the ready call, with the shell already on the stage
    // for a frame.
    cls->set("wrapperAPI", qf::Opaque::of<qf::Reflective>(host));
    cls->call("__containerReady", {qf::Function([](const qf::List&) { return qf::Value(); })});
    qf::Loop::instance().runFrames(1);
  }
  void TearDown() override {
    // The handler captures this fixture and its stage, so it is taken out before either goes away.
    qf::Loop::instance().setFrameHandler(nullptr);
    stage.removeChildren();
    shell.reset();
    api::detail::classState = {};
    studio::SoundOutput::use(nullptr);
    studio::MyGame::reset();
    qf::test_hooks::resetLocalStores();
    qf::test_hooks::resetFiles();
    qf::setSystemLanguage("");
    qf::Random::setGlobal(nullptr);
  }

  // Play from the menu, from a saved level, score and clock when given.
  GameInterface& startGame(std::int32_t level = 0, std::int32_t score = 0, std::int32_t clock = 0) {
    if (level) Save::stockpile(std::uint32_t(level), std::uint32_t(score), clock);
    shell->show(StudioShell::HELP);
    shell->show(StudioShell::MENU);
    press("d_Play");
    if (level) press("bt_continues");
    auto screen = std::dynamic_pointer_cast<GameInterface>(shell->findByName("GameInterface"));
    EXPECT_TRUE(screen);
    return *screen;
  }
  // Null when no game screen is up.
  GameInterface* screen() { return dynamic_cast<GameInterface*>(shell->findByName("GameInterface").get()); }
  // Sends the event straight to the named object without hit testing, so a control under a panel
  // still receives it. Refusing the press is then up to the screen, which the modal panel test
  // depends on.
  void press(const std::string& name) {
    auto target = shell->findByName(name);
    ASSERT_TRUE(target) << name;
    qf::MouseEvent e(qf::MouseEvent::MOUSE_DOWN, true, 0, 0, 0, 0);
    target->dispatchEvent(e);
  }
  void notify(const std::string& type) { cls->call("__onContainerMessage", {type, qf::List{0}}); }
  // A missing field yields "(none)", so a comparison fails with a readable value instead of
  // dereferencing null.
  std::string text(const std::string& name) {
    auto field = std::dynamic_pointer_cast<qf::TextField>(shell->findByName(name));
    return field ? field->text() : "(none)";
  }
  // Looks at the object's own flag only, not at those of its parents.
  bool shows(const std::string& name) {
    auto child = shell->findByName(name);
    return child && child->visible;
  }
  static std::string cardName(const mahjong::Tile& t) {
    return "card_" + std::to_string(t.layer) + "_" + std::to_string(t.row) + "_" + std::to_string(t.column);
  }
  // Presses a free pair of one kind by the tiles' instance names.
  bool pressAFreePair() {
    const auto& board = screen()->play().board();
    const auto& tiles = board.placed();
    for (std::size_t i = 0; i < tiles.size(); ++i)
      for (std::size_t j = i + 1; j < tiles.size(); ++j)
        if (tiles[i]->kind == tiles[j]->kind && board.isFree(*tiles[i]) && board.isFree(*tiles[j])) {
          press(cardName(*tiles[i]));
          press(cardName(*tiles[j]));
          return true;
        }
    return false;
  }
  // Plays pairs until the board check ends the level.
  void playToTheLevelsEnd() {
    while (!screen()->levelEndPending() && pressAFreePair()) {
    }
    ASSERT_TRUE(screen()->levelEndPending());
  }
  void advance(std::int64_t ms) { qf::Loop::instance().advance(ms); }

  std::shared_ptr<RecordingSounds> sounds;
  std::shared_ptr<RecordingHost> host = std::make_shared<RecordingHost>();
  qf::ClassRegistry registry;
  std::shared_ptr<qf::Reflective> cls;
  std::shared_ptr<qf::SymbolLibrary> library;
  std::shared_ptr<StudioShell> shell;
  qf::Stage stage{1024, 600};
};

TEST_F(MahjongScreen, ANewRunShowsLevelOneScoreNoughtAndFifteenMinutes) {
  GameInterface& game = startGame();
  EXPECT_EQ(text("txt_level"), "1");
  EXPECT_EQ(text("txt_score"), "0");
  EXPECT_EQ(text("txt_time"), "15:00");
  EXPECT_TRUE(game.isPlay());
  EXPECT_TRUE(shows("mc_shuffling")) << "the shuffling overlay plays at the level's start";
  EXPECT_EQ(host->count("reportGameState playing"), 1u);
  // Thirty ticks a second on the clock.
  advance(1000);
  // Fifteen minutes are 15 * 60 * 30 = 27000 ticks. After one second 26970 are left, which is 899
  // seconds, or 14:59.
  EXPECT_EQ(game.time(), 27000 - 30);
  EXPECT_EQ(text("txt_time"), "14:59");
}

TEST_F(MahjongScreen, TheLastTenSecondsTickNineTimesAndTheTimeOutClearsTheSave) {
  // The clock starts one tick above ten seconds, so the countdown is crossed in full. The 11000 ms
  // below are 330 ticks, more than the 301 left.
  GameInterface& game = startGame(3, 1200, 10 * 30 + 1);
  EXPECT_EQ(text("txt_level"), "3");
  EXPECT_EQ(text("txt_score"), "1200");
  advance(11000);
  EXPECT_EQ(sounds->count("timess"), 9u);
  EXPECT_FALSE(game.isPlay());
  EXPECT_TRUE(shows("mc_timeOut"));
  EXPECT_FALSE(Save::saved()) << "the time-out clears the saved game";
  EXPECT_EQ(text("txt_time"), "00:00");
}

// The store may hold any 32-bit score: at either end of the range it stops
// there instead of wrapping.
TEST_F(MahjongScreen, ASavedScoreAtAnEndOfTheRangeStopsThere) {
  constexpr std::int32_t top = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t bottom = std::numeric_limits<std::int32_t>::min();
  GameInterface& high = startGame(2, top - 100, 9000);
  // A match is worth 250 points, which would pass the top by 150.
  ASSERT_TRUE(pressAFreePair());
  advance(40);
  EXPECT_EQ(high.score(), top);
  EXPECT_EQ(text("txt_score"), std::to_string(top));
  press("bt_endGame");
  GameInterface& low = startGame(2, bottom + 100, 9000);
  // Only 100 points separate this score from the bottom, so the shuffle's price has to be at least
  // that for the limit to be reached.
  press("bt_shuaxin");
  EXPECT_EQ(low.score(), bottom);
}

TEST_F(MahjongScreen, AHintAndAShuffleCostTheirPointsAndGameOverPassesNoughtForANegativeScore) {
  GameInterface& game = startGame();
  press("bt_hint");
  EXPECT_EQ(game.play().hinted().size(), 2u);
  press("bt_shuaxin");
  advance(40);
  // The hint and the shuffle together take 400 from a score of 0, so the run's own score may go
  // below zero. Only the value handed on at game over is raised to 0.
  EXPECT_EQ(text("txt_score"), "-400");
  press("d_Pause");
  press("bt_endGame");
  EXPECT_EQ(Helpers::myScore, 0);
  EXPECT_EQ(shell->currentFrameLabel(), "over");
}

// The level ends 500 ms after the pair that leaves fewer than two tiles
// free; the clock stands still under the level-complete panel, and the next
// level is saved with the score and clock of that moment.
TEST_F(MahjongScreen, ALevelEndsAfterItsDelayAndTheNextOneIsSaved) {
  GameInterface& game = startGame();
  playToTheLevelsEnd();
  EXPECT_FALSE(game.isPlay());
  // One millisecond short, then the last one, which pins the delay at exactly 500 ms.
  advance(499);
  EXPECT_FALSE(shows("mc_LevelUp"));
  advance(1);
  EXPECT_TRUE(shows("mc_LevelUp"));
  auto bonus = std::dynamic_pointer_cast<qf::DisplayObjectContainer>(shell->findByName("mc_LevelUp"))->child<qf::TextField>("text");
  EXPECT_EQ(bonus->text(), "500");
  EXPECT_EQ(host->count("reportGameState level_end"), 1u);
  std::int32_t clock = game.time();
  // A running clock would lose 90 ticks in this time.
  advance(3000);
  EXPECT_EQ(game.time(), clock);
  press("bt_levelup");
  EXPECT_EQ(game.level(), 2);
  EXPECT_TRUE(game.isPlay());
  ASSERT_TRUE(Save::saved());
  EXPECT_EQ(Save::saved()->level, 2);
  EXPECT_EQ(Save::saved()->score, game.score());
  EXPECT_EQ(Save::saved()->time, clock);
  // Pressing the button reports two states, and the order matters: level_select first, then
  // playing.
  EXPECT_EQ(host->journal.back(), "reportGameState playing");
  EXPECT_EQ(host->journal[host->journal.size() - 2], "reportGameState level_select");
}

TEST_F(MahjongScreen, ClearingTheLastLevelShowsTheRunCompletePanelAndReportsNoLevelEnd) {
  GameInterface& game = startGame(17, 100, 9000);
  playToTheLevelsEnd();
  advance(500);
  EXPECT_TRUE(shows("mc_tongguan"));
  EXPECT_FALSE(shows("mc_LevelUp"));
  // The level number has already moved past the last of the 17 levels, although there is no level
  // 18 to play.
  EXPECT_EQ(game.level(), 18);
  EXPECT_EQ(host->count("reportGameState level_end"), 0u);
}

// Resume enters play only if play was on at the pause.
TEST_F(MahjongScreen, ResumeGoesBackToPlayOnlyIfPlayWasOnAtThePause) {
  enum When { InPlay, DuringTheLevelEndDelay, UnderTheLevelUpPanel, UnderTheTimeOutPanel, PausedTwice };
  struct Case {
    const char* what;
    When when;
    bool playAfter;
  } cases[] = {
      {"in play", InPlay, true},
      {"during the level-end delay", DuringTheLevelEndDelay, false},
      {"under the level-complete panel", UnderTheLevelUpPanel, false},
      {"under the time-out panel", UnderTheTimeOutPanel, false},
      {"paused by the button and again by the host", PausedTwice, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Two ticks are left on the clock, and the 100 ms below are three, so the time runs out.
    GameInterface& game = c.when == UnderTheTimeOutPanel ? startGame(1, 0, 2) : startGame();
    if (c.when == UnderTheTimeOutPanel) advance(100);
    if (c.when == DuringTheLevelEndDelay || c.when == UnderTheLevelUpPanel) playToTheLevelsEnd();
    if (c.when == UnderTheLevelUpPanel) advance(500);
    // Play is already off when the host's pause arrives. The second pause must not replace what
    // the first one remembered, or the resume would leave the game standing.
    if (c.when == PausedTwice) press("d_Pause");
    notify("qfwGamePausing");
    EXPECT_TRUE(shows("mc_pause"));
    EXPECT_FALSE(game.isPlay());
    // The level-end delay runs on during a pause, so its panel arrives while the pause panel is
    // up. The child with the higher index is drawn in front.
    if (c.when == DuringTheLevelEndDelay) {
      advance(500);
      EXPECT_TRUE(shows("mc_LevelUp"));
      EXPECT_GT(game.getChildIndex(game.getChildByName("mc_pause").get()),
                game.getChildIndex(game.getChildByName("mc_LevelUp").get()))
          << "the pause panel stays over a level's end that comes while paused";
    }
    notify("qfwGameResumed");
    EXPECT_FALSE(shows("mc_pause"));
    EXPECT_EQ(game.isPlay(), c.playAfter);
    // Back to the menu, so the next case starts on a new screen.
    press("d_Menu");
  }
}

// Panels are modal: no tile, hint or shuffle takes a press while one shows.
TEST_F(MahjongScreen, NoBoardPressActsWhileAPanelShowsOrTheLevelIsEnding) {
  enum Panel { Pause, LevelEnding, LevelUp, TimeOut };
  for (Panel panel : {Pause, LevelEnding, LevelUp, TimeOut}) {
    SCOPED_TRACE(panel);
    GameInterface& game = panel == TimeOut ? startGame(1, 0, 2) : startGame();
    if (panel == Pause) press("d_Pause");
    if (panel == LevelEnding || panel == LevelUp) playToTheLevelsEnd();
    if (panel == LevelUp) advance(500);
    if (panel == TimeOut) advance(100);
    // Taken after the panel is up, so that the points and tiles of the play leading to it do not
    // count.
    std::int32_t score = game.score();
    std::size_t tiles = game.play().board().placed().size();
    press("bt_hint");
    press("bt_shuaxin");
    // The result is not checked because a level that is ending may have no free pair left; the
    // hint and shuffle presses still test that case.
    pressAFreePair();
    EXPECT_EQ(game.score(), score);
    EXPECT_EQ(game.play().board().placed().size(), tiles);
    EXPECT_TRUE(game.play().hinted().empty());
    EXPECT_TRUE(game.play().selection().empty());
    press("d_Menu");
  }
}

// The level-end timer is cleared on every way off the screen: the screen
// that is gone never ends its level.
TEST_F(MahjongScreen, NoWayOffTheScreenLeavesTheLevelEndTimerBehind) {
  for (const char* way : {"d_Menu", "bt_endGame", "quit", "unload"}) {
    SCOPED_TRACE(way);
    // The host recorder is shared by all the rounds, and the count below must cover this way off
    // alone.
    host->journal.clear();
    startGame();
    playToTheLevelsEnd();
    // Counted while the level-end timer is pending, so leaving the screen has to bring the number
    // down.
    std::size_t timers = qf::Loop::instance().timers().size();
    if (std::string(way) == "quit") {
      notify("qfwGameQuitting");
    } else if (std::string(way) == "unload") {
      shell->show(StudioShell::MENU); // the shell drops the screen
    } else {
      notify("qfwGamePausing");
      press(way);
    }
    EXPECT_LT(qf::Loop::instance().timers().size(), timers);
    // Twice the delay, so a timer left behind would have fired and reported the level's end.
    advance(1000);
    EXPECT_EQ(host->count("reportGameState level_end"), 0u);
    // Not every way needs to have removed the screen, so one still up is left here before the next
    // round.
    if (screen()) press("d_Menu");
  }
}

TEST_F(MahjongScreen, AfterTheMenuTheHostsPauseNoLongerReachesTheOldScreen) {
  startGame();
  press("d_Pause");
  press("d_Menu");
  EXPECT_EQ(shell->currentFrameLabel(), "menu");
  // Emptied once the menu is up, so that only sounds set off by the two host messages are counted.
  sounds->log.clear();
  notify("qfwGamePausing");
  notify("qfwGameResumed");
  EXPECT_EQ(sounds->count("GameStart"), 0u) << "only the shell answers";
}

TEST_F(MahjongScreen, APieceTheArtLacksStopsTheScreenNamingIt) {
  for (const char* piece : {"mc_timeOut", "bt_levelup", "mc_shuffling", "mc_w_h", "txt_time"}) {
    auto edited = mahjongLibrary([&](std::string& xml) {
      std::string from = std::string("name=\"") + piece + "\"";
      // Renames every occurrence by inserting before the closing quote: name="txt_time" becomes
      // name="txt_time_gone". The new name no longer matches the search text, so the loop moves on
      // and ends.
      for (auto at = xml.find(from); at != std::string::npos; at = xml.find(from, at + 1))
        xml.insert(at + from.size() - 1, "_gone");
    });
    ASSERT_TRUE(edited);
    // The capture has to exist before the screen is created, since the error is traced during
    // creation.
    qf::trace::Capture trace;
    EXPECT_FALSE(edited->create("GameInterface")) << piece;
    std::string errors;
    for (const auto& line : trace.texts("error")) errors += line + "\n";
    // The name is looked for with its quotes, so a longer name that merely contains it does not
    // pass.
    EXPECT_NE(errors.find('"' + std::string(piece) + '"'), std::string::npos) << errors;
  }
}

} // namespace

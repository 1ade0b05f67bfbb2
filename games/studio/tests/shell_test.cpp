// The studio shell in the host's hands: the handshake, the menu of each
// build, the dialog over the saved game, the host's notices and the
// game-over screen. The host is played through the API class as the host
// reaches it, with a host object that records what the game calls.
#include "studio_fixture.hpp"

#include "studio/shell.hpp"

#include "class_state.hpp"
#include "qfgameapi/QFGameAPI.hpp"

#include "qf/graphics.hpp"
#include "qf/input_events.hpp"
#include "qf/reflect.hpp"
#include "qf/text.hpp"

namespace {

namespace api = studio_test_api;
using studio::Build;
using studio::Helpers;
using studio::Save;
using studio::SaveDialog;
using studio::StudioShell;

// Plays the host around a StudioShell: start loads a build, puts the shell on the stage and
// completes the handshake, which brings up the menu. Tests then send button events and host
// notices, and read what came of them from the frame label, the Save and Helpers statics, the
// local store and two logs. Calls on this host object and messages sent through the callback go
// into one journal, so their order against each other can be checked. The API class keeps static
// state, which has to be renewed between shells.
class RecordingHost : public qf::Reflective {
public:
  std::vector<std::string> journal;
  bool has(std::string_view member) const override {
    return member == "reportGameState" || member == "displayScoreboard" || member == "submitScore";
  }
  qf::Value call(std::string_view method, const qf::List& args) override {
    std::string line = "call " + std::string(method);
    // A space goes before each argument, so one that prints as empty text still leaves a trailing
    // space in the line.
    for (const auto& a : args) line += " " + a.toString();
    journal.push_back(line);
    return {};
  }
};

// The part exists on the given frame alone, so looking up a button also proves that the shell is
// on the right screen.
qf::Placement part(int depth, int frame, const std::string& name, std::function<qf::DisplayObject::Ptr()> make) {
  qf::Placement p;
  p.depth = depth;
  p.from = p.to = frame;
  p.name = name;
  p.create = std::move(make);
  return p;
}

std::shared_ptr<qf::Sprite> button() {
  auto b = std::make_shared<qf::Sprite>();
  b->graphics().beginFill(0x999999);
  b->graphics().drawRect(0, 0, 40, 20);
  b->graphics().endFill();
  return b;
}

// The six frames with every named child any build binds.
std::shared_ptr<const qf::Timeline> artwork() {
  auto t = std::make_shared<qf::Timeline>();
  t->totalFrames = 6;
  // Every frame is a stop, so running frames never moves the shell on; it changes screen only when
  // told to.
  t->stopFrames = {1, 2, 3, 4, 5, 6};
  t->labels = {{"menu", 3}, {"help", 4}, {"game", 5}, {"over", 6}};
  // One counter runs through all the screens, so no two parts share a depth.
  int depth = 1;
  for (const char* name : {"d_Play", "d_Help", "d_More", "d_Quit", "d_High", "d_Mores", "d_Moreh", "d_Next"})
    t->placements.push_back(part(depth++, 3, name, [] { return button(); }));
  t->placements.push_back(part(depth++, 3, "mc_play", [] {
    auto dialog = std::make_shared<qf::Timeline>();
    // The dialog's buttons sit one level further down than the others, inside mc_play.
    dialog->placements.push_back(part(1, 1, "bt_continues", [] { return button(); }));
    dialog->placements.push_back(part(2, 1, "bt_new", [] { return button(); }));
    return std::make_shared<SaveDialog>(dialog);
  }));
  t->placements.push_back(part(depth++, 4, "d_Hgo", [] { return button(); }));
  t->placements.push_back(part(depth++, 5, "GameInterface", [] { return std::make_shared<qf::Sprite>(); }));
  t->placements.push_back(part(depth++, 6, "d_Score", [] { return std::make_shared<qf::TextField>(); }));
  for (const char* name : {"d_RePlay", "d_Submit", "d_Next1"})
    t->placements.push_back(part(depth++, 6, name, [] { return button(); }));
  return t;
}

class StudioShellTest : public StudioTest {
protected:
  void SetUp() override {
    StudioTest::SetUp();
    // The state is static and would otherwise carry over from the previous test; it is cleared
    // before the class is registered and looked up.
    api::detail::classState = {};
    api::registerApiClass(registry);
    cls = registry.find("com.quillfern.qfgameapi.QFGameAPI");
    ASSERT_TRUE(cls);
    hostCallback = qf::Function([this](const qf::List& a) {
      std::string line = "message " + a.at(0).text();
      // The line holds the message type and the values of the list in the third argument; the
      // second argument is not recorded.
      for (const auto& v : a.at(2).list()) line += " " + v.toString();
      host->journal.push_back(line);
      return qf::Value();
    });
  }
  void TearDown() override {
    shell.reset();
    api::detail::classState = {};
    StudioTest::TearDown();
  }

  // The module loads and the host completes the handshake.
  void start(const Build& build, bool quitButtons = true, bool leaderboard = false) {
    // Sets the statics back, so a test must set myScore or call stockpile after start, not before
    // it. A record written straight to the store stays.
    freshLoad(build);
    shell = std::make_shared<StudioShell>(build, artwork());
    stage.addChild(shell);
    frames(1);
    cls->set("platform", "desktop");
    cls->set("wrapperAPI", qf::Opaque::of<qf::Reflective>(host));
    if (auto c = cls->get("config"); c.isOpaque()) {
      // The button options must be in place before the ready call below, because the menu is
      // entered inside that call.
      c.opaque().as<qf::Reflective>()->set("showQuitButtons", quitButtons);
      c.opaque().as<qf::Reflective>()->set("showLeaderboardButtons", leaderboard);
    }
    cls->call("__containerReady", {hostCallback});
  }
  // The dialog decides what it offers when the menu is entered.
  void reenterMenu() {
    // Needed after a stockpile made while the menu is already showing, since that menu has not
    // seen the new save.
    shell->show(StudioShell::HELP);
    shell->show(StudioShell::MENU);
  }
  void notify(const std::string& type) { cls->call("__onContainerMessage", {type, qf::List{0}}); }
  void press(const char* name) {
    auto target = shell->findByName(name);
    ASSERT_TRUE(target) << name;
    // The event goes straight to the target with no hit test, so a hidden button would react too;
    // use shows to check visibility. A failed lookup ends this helper but not the test that called
    // it.
    qf::MouseEvent e(qf::MouseEvent::MOUSE_DOWN, true, 0, 0, 0, 0);
    target->dispatchEvent(e);
  }
  void click(const char* name) {
    auto target = shell->findByName(name);
    ASSERT_TRUE(target) << name;
    qf::MouseEvent e(qf::MouseEvent::CLICK, true, 0, 0, 0, 0);
    target->dispatchEvent(e);
  }
  bool shows(const char* name) {
    auto child = shell->findByName(name);
    // Looks at the child's own flag, not its parents', and is false when the current frame has no
    // such child.
    return child && child->visible;
  }
  std::vector<std::string> heard() {
    auto out = host->journal;
    // Reading empties the journal, so each check covers what happened since the last one. played
    // works the same way, and a bare call to either discards what is there.
    host->journal.clear();
    return out;
  }
  std::vector<std::string> played() {
    auto out = sounds->log;
    sounds->log.clear();
    return out;
  }
  using Lines = std::vector<std::string>;

  qf::ClassRegistry registry;
  std::shared_ptr<qf::Reflective> cls;
  std::shared_ptr<RecordingHost> host = std::make_shared<RecordingHost>();
  qf::Function hostCallback;
  std::shared_ptr<StudioShell> shell;
};

TEST_F(StudioShellTest, WaitsOnTheFirstFrameUntilTheHostIsReady) {
  freshLoad(Build::mahjong());
  shell = std::make_shared<StudioShell>(Build::mahjong(), artwork());
  stage.addChild(shell);
  // No handshake has been made, so even after three frames the shell must still be on frame 1.
  frames(3);
  EXPECT_EQ(shell->currentFrame(), 1);
  EXPECT_EQ(shell->d_Gamename, "Kelvaris");
  EXPECT_EQ(Helpers::shell(), shell);
}

TEST_F(StudioShellTest, TheMahjongMenuReportsItselfShowsTheHostsButtonsAndPlaysItsSong) {
  start(Build::mahjong());
  EXPECT_EQ(shell->currentLabel(), "menu");
  // The ready listeners run inside the host's call, before the game's answer.
  EXPECT_EQ(heard(), (Lines{"call reportGameState main_menu", "message qfGameReady"}));
  EXPECT_TRUE(shows("d_Quit"));
  EXPECT_FALSE(shows("d_High"));
  EXPECT_EQ(played(), (Lines{"stop all", "play SStart x10000000"}));
  // These buttons act on the mouse-down, without a click.
  press("d_More");
  press("d_Quit");
  EXPECT_EQ(heard(), (Lines{"message qfRequestShowMoreGames", "message qfRequestQuitGame"}));
}

TEST_F(StudioShellTest, PlayWithoutASaveGoesStraightToANewRun) {
  start(Build::mahjong());
  press("d_Play");
  EXPECT_EQ(shell->currentLabel(), "game");
  // With no save, the statics hold the same new-run values that Save::out leaves for mahjong:
  // level 1, score 0 and clock 27000.
  EXPECT_EQ((studio::SavedGame{Save::level, Save::score, Save::time}), (studio::SavedGame{1, 0, 27000}));
  EXPECT_EQ(stage.focus(), shell.get());
}

TEST_F(StudioShellTest, WithASavedGamePlayOffersTheDialogAndContinueRestoresIt) {
  start(Build::mahjong());
  press("d_Play");
  // The game screen moves on to level 3 and leaves for the menu.
  Save::stockpile(3, std::uint32_t(-100), 5000);
  shell->show(StudioShell::MENU);
  // Discards the sounds of the return to the menu, so the empty check below covers the opening of
  // the dialog alone.
  played();
  press("d_Play");
  EXPECT_EQ(shell->currentLabel(), "menu");
  EXPECT_TRUE(shows("mc_play"));
  EXPECT_TRUE(played().empty()); // the menu song plays on
  press("bt_continues");
  EXPECT_EQ(shell->currentLabel(), "game");
  EXPECT_EQ((studio::SavedGame{Save::level, Save::score, Save::time}), (studio::SavedGame{3, -100, 5000}));
}

TEST_F(StudioShellTest, NewGameClearsTheSave) {
  start(Build::mahjong());
  Save::stockpile(4, 900, 800);
  reenterMenu();
  press("d_Play");
  press("bt_new");
  EXPECT_EQ(shell->currentLabel(), "game");
  EXPECT_EQ((studio::SavedGame{Save::level, Save::score, Save::time}), (studio::SavedGame{1, 0, 27000}));
  // The level in the store is null, so a later menu finds no save to offer.
  EXPECT_TRUE(qf::LocalStore::get("Kelvaris", "/")->value("guan").isNull());
}

TEST_F(StudioShellTest, ADamagedSaveIsNoSave) {
  auto store = qf::LocalStore::get("Kelvaris", "/");
  // Written before start, so the record is already there when the handshake enters the menu.
  // Mahjong levels end at 17, so 40 is refused.
  store->set("guan", qf::Value(40.0)); // no mahjong layout of that number
  store->set("feng", qf::Value(10.0));
  store->set("time", qf::Value(100.0));
  start(Build::mahjong());
  press("d_Play");
  EXPECT_EQ(shell->currentLabel(), "game");
  EXPECT_EQ(Save::level, 1);
}

TEST_F(StudioShellTest, TriPeaksDialogButtonsActOnTheClick) {
  start(Build::triPeaks());
  Save::stockpile(6, 120);
  reenterMenu();
  press("d_Play");
  // The mouse-down alone must leave the menu showing in this build, while the mahjong dialog acts
  // on it.
  press("bt_continues");
  EXPECT_EQ(shell->currentLabel(), "menu");
  click("bt_continues");
  EXPECT_EQ(shell->currentLabel(), "game");
  EXPECT_EQ(Save::level, 6);
}

TEST_F(StudioShellTest, HandlersAddedOnEveryMenuEntryRunOncePerNotice) {
  start(Build::mahjong());
  // With the entry made by start, the menu has been entered five times; handlers that piled up
  // would give five stops for one notice.
  for (int i = 0; i < 4; ++i) {
    shell->show(StudioShell::HELP);
    press("d_Hgo");
  }
  played();
  notify("qfwGamePausing");
  EXPECT_EQ(played(), (Lines{"stop all"}));
  notify("qfwGameResumed");
  EXPECT_EQ(played(), (Lines{"stop all", "play SStart x10000000"}));
}

TEST_F(StudioShellTest, NoMenuSongWhileTheMoreGamesPageShows) {
  start(Build::mahjong());
  played();
  notify("qfwMoreGamesShowing");
  EXPECT_TRUE(shell->onMore);
  notify("qfwGameResumed");
  // The two notices together give two stops and no song, because a resume under the page must stay
  // silent.
  EXPECT_EQ(played(), (Lines{"stop all", "stop all"}));
  notify("qfwMoreGamesDismissed");
  EXPECT_FALSE(shell->onMore);
  EXPECT_EQ(played(), (Lines{"stop all", "play SStart x10000000"}));
  // With the sound off, the same notice still stops what plays but starts no song.
  Helpers::d_Sound = false;
  notify("qfwMoreGamesDismissed");
  EXPECT_EQ(played(), (Lines{"stop all"}));
}

TEST_F(StudioShellTest, GameOverShowsTheScoreAndReplayClearsTheSaveWhereTheBuildSaysSo) {
  struct Case {
    const Build& build;
    bool cleared;
  } cases[] = {{Build::mahjong(), true}, {Build::triPeaks(), false}, {Build::slideMatch(), true}};
  for (const auto& c : cases) {
    start(c.build, true, /*leaderboard=*/true);
    Save::stockpile(5, 10);
    // Set after start, which puts the score back to 0, and before the game-over frame, which shows
    // it.
    Helpers::myScore = 4321;
    shell->show(StudioShell::OVER);
    EXPECT_EQ(shell->child<qf::TextField>("d_Score")->text(), "4321") << c.build.title;
    press("d_RePlay");
    EXPECT_EQ(shell->currentLabel(), "menu") << c.build.title;
    // Replay leaves the level of 5 in the tri-peaks store, while the other two builds have it
    // cleared to null.
    EXPECT_EQ(qf::LocalStore::get(c.build.title, "/")->value("guan").isNull(), c.cleared) << c.build.title;
    // The next build needs a new shell and fresh API state, and the class is looked up again
    // because start works through cls. The host object and its callback are kept.
    shell.reset();
    stage.removeChildren();
    api::detail::classState = {};
    api::registerApiClass(registry);
    cls = registry.find("com.quillfern.qfgameapi.QFGameAPI");
  }
}

TEST_F(StudioShellTest, TriPeaksGameOverReportsSubmitsAndPlaysItsJingle) {
  start(Build::triPeaks(), true, /*leaderboard=*/true);
  // Both logs are emptied of what the handshake and the menu left, so the checks below see the
  // game-over screen alone.
  heard();
  played();
  Helpers::myScore = 77;
  shell->show(StudioShell::OVER);
  EXPECT_EQ(played(), (Lines{"stop all", "play SOver x1"}));
  EXPECT_TRUE(shows("d_Submit"));
  press("d_Submit");
  // The game end is reported on entering the screen; the press then submits before it asks for the
  // scoreboard. The space after 77 comes from a last argument that prints as empty text.
  EXPECT_EQ(heard(), (Lines{"call reportGameState game_end", "call submitScore HighScores 77 ", "call displayScoreboard HighScores"}));
}

TEST_F(StudioShellTest, SlideMatchShowsTheBannerOnItsScreensAndTakesItAwayOnTheWayIn) {
  start(Build::slideMatch());
  // The banner is asked for on entering the menu, so its message comes before the game's ready
  // answer.
  EXPECT_EQ(heard(), (Lines{"message qfShowAd 37 48", "message qfGameReady"}));
  EXPECT_EQ(played(), (Lines{"play SMenu x9999"}));
  press("d_Next");
  press("d_Help");
  EXPECT_EQ(shell->currentLabel(), "help");
  // d_Next asks for another banner and stays on the menu; going to the help screen removes the
  // banner.
  EXPECT_EQ(heard(), (Lines{"message qfShowNextAd", "message qfRemoveAd"}));
  press("d_Hgo");
  press("d_Play");
  EXPECT_EQ(shell->currentLabel(), "game");
  EXPECT_EQ(heard(), (Lines{"message qfShowAd 37 48", "message qfRemoveAd"}));
  Helpers::myScore = 5;
  shell->show(StudioShell::OVER);
  press("d_RePlay");
  // Three steps in order: the game-over screen shows the banner, replay removes it and the menu it
  // leads to shows it again.
  EXPECT_EQ(heard(), (Lines{"message qfShowAd 37 48", "message qfRemoveAd", "message qfShowAd 37 48"}));
  press("d_Moreh");
  // In this build d_Moreh sends the same quit request that d_Quit sends in mahjong.
  EXPECT_EQ(heard(), (Lines{"message qfRequestQuitGame"}));
}

} // namespace

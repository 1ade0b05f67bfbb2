// The front end: the frame smoothing, the start-up stages, the host's
// notices, the requests between menus and game, the menu routing, the
// high-score insertion and name entry, and the text viewer's bounds. The
// root runs on a stage with the game's packed assets, a clock the test
// moves, and fakes of the sound ports and of the play screen.
#include "fakes.hpp"
#include "test_fonts.hpp"

#include "main.hpp"
#include "utf8.hpp"

#include "qf/input_events.hpp"
#include "qf/stage.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace fallingblocks {
namespace {

TEST(FrameSmoother, TheStepComesFromTheMeanOfTheLatestDurations) {
  FrameSmoother s;
  s.reset(0);
  EXPECT_EQ(s.step(), 0) << "the first frame after start-up moves nothing";
  double now = 0;
  // 66 equal durations fill the whole window, so their mean is exactly one frame time and the step
  // is 1.
  for (int i = 0; i < 66; ++i) s.measure(now += FrameSmoother::FRAME_TIME);
  EXPECT_NEAR(s.step(), 1, 1e-9);
  // One frame of 1000 ms replaces one of the 66 durations. The mean grows by a 66th of the excess,
  // and the step rises to about 1.44 instead of jumping with the single long frame.
  s.measure(now += 1000);
  EXPECT_NEAR(s.frameTime(), FrameSmoother::FRAME_TIME + (1000 - FrameSmoother::FRAME_TIME) / 66, 1e-9);
  EXPECT_NEAR(s.step(), 1.44, 0.01);
  // Another 66 frames push every older duration out, the long one included, so the mean is 200
  // again without any trace of it.
  for (int i = 0; i < 66; ++i) s.measure(now += 200);
  EXPECT_NEAR(s.frameTime(), 200, 1e-6) << "the frame time itself is not capped";
  EXPECT_EQ(s.step(), FrameSmoother::MAX_STEP);
}

TEST(HighScoreInsertion, AScoreTakesTheFirstRowItBeatsStrictly) {
  struct Case {
    int score;
    int row;
    // A score equal to a row goes below it: 50000 lands on row 1, while 50001 takes row 0. An
    // insertion pushes the old last row, 10000, off the end and leaves 20000 last, except for
    // 10001, which takes the last place itself.
    int lastScore; // of the table afterwards
  } cases[] = {{50000, 1, 20000}, {50001, 0, 20000}, {35000, 2, 20000}, {10001, 4, 10001}, {10000, -1, 10000},
               {0, -1, 10000}};
  for (const Case& c : cases) {
    // A new table per case, because the insertion changes the one it is given.
    qf::Value table = Storage::defaultHighScores();
    EXPECT_EQ(insertHighScore(table, c.score, 4), c.row) << c.score;
    ASSERT_EQ(table.list().size(), 5u);
    EXPECT_EQ(table.list()[4].list()[2].toInt(), c.lastScore) << c.score;
    if (c.row < 0) continue;
    const auto& row = table.list()[std::size_t(c.row)].list();
    // The name stays empty at this point; the player types it in later.
    EXPECT_EQ(row[0].toString(), "");
    EXPECT_EQ(row[1].toInt(), 4);
    EXPECT_EQ(row[2].toInt(), c.score);
  }
}

// The knob travels 8..252 over a text that scrolls by `range` pixels.
TEST(ScrollRange, TheTextStaysWithinItsWindowAndTheKnobOnItsTrack) {
  ScrollRange long_(400, 8, 252);
  long_.wheel(-1, 25);
  EXPECT_EQ(long_.textY(), -25);
  // The share scrolled is cut to whole percent: 25 of 400 is 6.25, taken as 6. Of the 244 pixels
  // of travel that is 14, so the knob stands at 22.
  EXPECT_EQ(long_.knobY(), 8 + 244 * 6 / 100);
  for (int i = 0; i < 40; ++i) long_.wheel(-3, 25);
  EXPECT_EQ(long_.textY(), -400) << "the end of the text stays at the bottom";
  EXPECT_EQ(long_.knobY(), 252);
  // A delta of 2 moves the text by 25 and not by 50: the wheel's direction counts, not its size.
  long_.wheel(2, 25);
  EXPECT_EQ(long_.textY(), -375);
  long_.drag(1000, 40);
  EXPECT_EQ(long_.textY(), -400);
  long_.drag(-50, 40);
  EXPECT_EQ(long_.textY(), 0);
  EXPECT_EQ(long_.knobY(), 8);
  // The second argument is the knob's height, and the knob is centred on the pointer: 150 less
  // half of 40 is 130. That is 122 of 244 pixels of travel, or 50 percent, so the text stands at
  // -200.
  long_.drag(8 + 122 + 20, 40);
  EXPECT_EQ(long_.knobY(), 130);
  EXPECT_EQ(long_.textY(), -(400 * 50) / 100);
  // A text that fits (no scroll range) or a track with no travel holds still.
  for (auto [range, maxKnob] : {std::pair{0, 252}, {-120, 252}, {400, 8}}) {
    // In the last case both ends of the track are 8. The travel is 0, and no percentage can be
    // worked out from it.
    ScrollRange fits(range, 8, maxKnob);
    fits.wheel(-1, 25);
    fits.drag(200, 40);
    EXPECT_EQ(fits.textY(), 0) << range;
    EXPECT_EQ(fits.knobY(), 8) << range;
  }
}

class FakeHost final : public HostLink {
public:
  int moreGames = 0, quits = 0;
  void showMoreGames() override { ++moreGames; }
  void requestQuit() override { ++quits; }
};

// Held by both the fixture and the fake screen, so its counts can still be read after the game has
// ended and the screen is gone. A levelSet of -1 means that setLevel was not called.
struct FakePlay {
  int score = 0, level = 0, state = BOARD_STATE_IDLE;
  int updates = 0, saves = 0, levelSet = -1;
  bool loaded = false;
};

class FakePlayScreen final : public PlayScreen {
public:
  explicit FakePlayScreen(std::shared_ptr<FakePlay> p) : p_(std::move(p)), root_(std::make_shared<qf::Sprite>()) {
    root_->name = "fakePlay";
  }
  std::shared_ptr<qf::DisplayObject> getScreen() override { return root_; }
  void setLevel(int level) override { p_->levelSet = level; }
  // Assigns and returns true in one step: loading succeeds and leaves its mark.
  bool loadGame() override { return p_->loaded = true; }
  void update(double, double) override { ++p_->updates; }
  int getScore() const override { return p_->score; }
  int getLevel() const override { return p_->level; }
  bool isPlaying() const override { return boardStateIsPlaying(p_->state); }
  void saveGameEndRequested() override { ++p_->saves; }
  void updateForScreenshot() override {}

private:
  std::shared_ptr<FakePlay> p_;
  std::shared_ptr<qf::Sprite> root_;
};

struct FrontTest : ::testing::Test {
  qf::Stage stage{1024, 600};
  std::shared_ptr<const ResourceManager> resources = std::make_shared<ResourceManager>(test::packedAssets());
  FakeHost host;
  test::FixedRandom random;
  double now = 0;
  std::shared_ptr<FakePlay> play = std::make_shared<FakePlay>();
  // These two point into the services that services() made last. They are null before that, and
  // must not be used once the services that own them are gone.
  test::FakeEffects* effects = nullptr;
  test::FakeMusic* music = nullptr;
  // Stands for what survives on disk. A test copies into it whatever the next start should find.
  std::unique_ptr<Storage> keptStorage = test::memoryStorage(); // what a restart reads again
  std::shared_ptr<Main> main;

  void SetUp() override { makeMain(); }

  // Also used for a restart within a test. The clock port reads now at each call, so moving that
  // field moves the time for the front end.
  void makeMain() {
    main = std::make_shared<Main>(MainPorts{resources, [this] { return services(); },
                                            [this](const PlayScreenContext&) {
                                              return std::make_unique<FakePlayScreen>(play);
                                            },
                                            host, [this] { return now; }});
    stage.addChild(main);
    main->showSplash(stage);
  }

  std::unique_ptr<FrontServices> services() {
    auto s = std::make_unique<FrontServices>();
    // Each start gets a new store that takes over just the high scores and the saved game from
    // keptStorage; the sound switches begin at their defaults.
    s->storage = std::make_unique<Storage>(nullptr, "en");
    s->storage->setArray(Storage::HIGHSCORES, keptStorage->getArray(Storage::HIGHSCORES));
    // Without a saved game the slot is left untouched, which is how the menus tell that there is
    // nothing to continue.
    if (auto saved = keptStorage->getByteArray(Storage::SAVED_GAME)) s->storage->setByteArray(Storage::SAVED_GAME, saved);
    s->fonts = std::make_unique<Fonts>(*resources);
    auto fx = std::make_unique<test::FakeEffects>();
    auto mx = std::make_unique<test::FakeMusic>();
    // The plain pointers are taken before ownership moves into the services.
    effects = fx.get();
    music = mx.get();
    s->effects = std::move(fx);
    s->music = std::move(mx);
    // Comes last, when the store, the fonts and both sound ports are in place.
    s->finish(random);
    return s;
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      // The frame runs before the clock moves, so the first one sees the time the test has set.
      main->frame();
      now += FrameSmoother::FRAME_TIME;
    }
  }
  void startUp() {
    main->onContainerReady();
    // One millisecond past the two seconds of the splash, so the single frame that follows starts
    // the front end. The 60 after it let the menu slide in.
    now += 2001;
    frames(1);
    ASSERT_TRUE(main->started());
    frames(60);
  }
  // Searches depth first and returns the first match below the given container, or null. The
  // container's own name is not compared.
  qf::DisplayObject* find(qf::DisplayObjectContainer& in, const std::string& name) {
    for (const auto& child : in.children()) {
      if (child->name == name) return child.get();
      if (auto* c = dynamic_cast<qf::DisplayObjectContainer*>(child.get()))
        if (auto* found = find(*c, name)) return found;
    }
    return nullptr;
  }
  // Sends the event straight to the named object, with no pointer position and no hit test
  // involved. The 40 frames afterwards give a menu change time to finish. A missing name fails the
  // test, but the assertion leaves just this helper and the test body runs on.
  void click(const std::string& name) {
    auto* target = find(*main, name);
    ASSERT_TRUE(target) << name;
    target->dispatchEvent(qf::MouseEvent(qf::MouseEvent::CLICK, true, 0, 0, 0, 0));
    frames(40);
  }
  // The ids of the menu's buttons in display order; other children of the content are passed over.
  // The menu must have been built already.
  std::vector<int> items() {
    std::vector<int> ids;
    auto* content = dynamic_cast<qf::DisplayObjectContainer*>(find(*main->menu(), "content"));
    for (const auto& child : content->children())
      if (auto* b = dynamic_cast<MenuButton*>(child.get())) ids.push_back(b->getId());
    return ids;
  }
};

TEST_F(FrontTest, TheSplashStaysMoreThanTwoSecondsAfterTheReadyNotice) {
  frames(200);
  EXPECT_FALSE(main->started()) << "without the ready notice nothing starts";
  main->onGamePausing();
  main->onMoreGamesShowing();
  main->onContainerReady();
  double ready = now;
  // Steps through 0, 250 and so on up to 2000 ms after the notice. At exactly 2000 the splash must
  // still be there; the frame after the loop runs at 2250.
  while (now <= ready + 2000) {
    main->frame();
    EXPECT_FALSE(main->started()) << now - ready;
    now += 250;
  }
  main->frame();
  ASSERT_TRUE(main->started());
  EXPECT_EQ(find(stage, "splash"), nullptr);
  EXPECT_EQ(main->transitionState(), Main::TRANSITION_TO_MENU);
  EXPECT_EQ(music->calls, std::vector<std::string>{"play 0 0"}) << "notices before start-up changed nothing";
  // The smoother gives step 0 for the first frame, so the fade has not moved although a frame has
  // run.
  frames(1);
  EXPECT_EQ(main->frontEndAlpha(), 0) << "the first frame runs with step 0";
  frames(20);
  EXPECT_EQ(main->transitionState(), Main::TRANSITION_FINISHED);
  EXPECT_EQ(main->frontEndAlpha(), 1);
  frames(40);
  EXPECT_EQ(items(), (std::vector<int>{MenuItem::START_GAME, MenuItem::INSTRUCTIONS, MenuItem::HIGH_SCORES,
                                       MenuItem::MORE_GAMES, MenuItem::ABOUT, MenuItem::QUIT}));
}

TEST_F(FrontTest, PausingAndResumingRestoreTheMusicSwitchAsThePlayerLeftIt) {
  startUp();
  Storage& storage = *main->services()->storage;
  Audio& audio = *main->services()->audio;
  // A resume that follows no handled pause changes nothing.
  audio.setMsxEnabled(false);
  main->onGameResumed();
  EXPECT_FALSE(audio.isMsxEnabled());
  EXPECT_FALSE(storage.getBoolean(Storage::MSX_SETTING));
  main->onGamePausing();
  // The second pause comes while the music is already silenced by the first. It must not save that
  // silence as the player's choice.
  main->onGamePausing();
  main->onGameResumed();
  EXPECT_FALSE(audio.isMsxEnabled()) << "music switched off in the menus stays off";
  audio.setMsxEnabled(true);
  audio.playSfx(Audio::FX_BONUS);
  main->onGamePausing();
  EXPECT_TRUE(audio.isSuspended());
  EXPECT_FALSE(audio.isMsxEnabled());
  EXPECT_TRUE(storage.getBoolean(Storage::MSX_SETTING)) << "the stored switch keeps the player's choice";
  EXPECT_TRUE(effects->played.back()->stopped) << "a pause stops the bonus loop";
  main->onGamePausing();
  main->onGameResumed();
  EXPECT_FALSE(audio.isSuspended());
  EXPECT_TRUE(audio.isMsxEnabled()) << "a second pause in a row keeps the first saved switch";
  // While the more-games page shows, pauses do nothing.
  main->onMoreGamesShowing();
  main->onGamePausing();
  main->onGameResumed();
  // The more-games page has suspended the sound itself, so a resume from the host must not lift
  // it; the dismissal below does.
  EXPECT_TRUE(audio.isSuspended());
  main->onMoreGamesDismissed();
  EXPECT_FALSE(audio.isSuspended());
  EXPECT_TRUE(audio.isMsxEnabled());
}

TEST_F(FrontTest, StartPauseResumeAndEndMoveBetweenMenusAndGame) {
  startUp();
  click("item_" + std::to_string(MenuItem::START_GAME));
  ASSERT_TRUE(main->gameBoard()) << "no saved game: a new game at once";
  EXPECT_EQ(play->levelSet, 0);
  EXPECT_TRUE(main->playingGame());
  EXPECT_EQ(main->transitionState(), Main::TRANSITION_FINISHED);
  EXPECT_GT(play->updates, 0);
  // The host's pause while the board plays opens the pause menu.
  main->onGamePausing();
  EXPECT_FALSE(main->playingGame());
  // Taken after the pause, so that even one update during the next 60 frames would show.
  int updates = play->updates;
  frames(60);
  EXPECT_EQ(play->updates, updates) << "the paused board is not updated";
  main->onGameResumed();
  EXPECT_FALSE(main->playingGame()) << "the host's resume leaves the game in the pause menu";
  EXPECT_EQ(items(), (std::vector<int>{MenuItem::RESUME_GAME, MenuItem::INSTRUCTIONS, MenuItem::END_GAME}));
  // Instructions from the pause menu go back to it.
  click("item_" + std::to_string(MenuItem::INSTRUCTIONS));
  EXPECT_EQ(items(), std::vector<int>{MenuItem::BACK});
  click("item_" + std::to_string(MenuItem::BACK));
  EXPECT_EQ(items(), (std::vector<int>{MenuItem::RESUME_GAME, MenuItem::INSTRUCTIONS, MenuItem::END_GAME}));
  click("item_" + std::to_string(MenuItem::RESUME_GAME));
  EXPECT_TRUE(main->playingGame());
  // Song 3 is the game song, and its order is 0 because the fixed random source still gives 0.
  EXPECT_EQ(music->calls.back(), "play 3 0");
  // A board that ended its level is not paused by the host.
  play->state = BOARD_STATE_LEVEL_COMPLETED;
  main->onGamePausing();
  EXPECT_TRUE(main->playingGame());
  main->onGameResumed();
  // Back to a playing state so that the board can be paused. The request is then made directly, as
  // the play screen's own pause button would make it.
  play->state = BOARD_STATE_IDLE;
  main->pauseGame();
  frames(40);
  click("item_" + std::to_string(MenuItem::END_GAME));
  EXPECT_EQ(main->gameBoard(), nullptr);
  // Ending the game from the pause menu asks the board to save exactly once.
  EXPECT_EQ(play->saves, 1);
  EXPECT_EQ(items().front(), MenuItem::START_GAME);
  EXPECT_EQ(music->calls.back(), "play 0 0");
}

TEST_F(FrontTest, WithASavedGameStartLeadsToTheSavedGameMenu) {
  // The fake play screen does not read these bytes; it is enough for the routing that the slot is
  // filled.
  keptStorage->setByteArray(Storage::SAVED_GAME, qf::Bytes{1, 2, 3});
  startUp();
  click("item_" + std::to_string(MenuItem::START_GAME));
  EXPECT_EQ(main->gameBoard(), nullptr);
  EXPECT_EQ(items(), (std::vector<int>{MenuItem::LOAD_GAME, MenuItem::START_NEW_GAME, MenuItem::BACK}));
  EXPECT_TRUE(find(*main->menu(), "savedGameInfo"));
  click("item_" + std::to_string(MenuItem::BACK));
  EXPECT_EQ(items().front(), MenuItem::START_GAME);
  click("item_" + std::to_string(MenuItem::START_GAME));
  click("item_" + std::to_string(MenuItem::LOAD_GAME));
  ASSERT_TRUE(main->gameBoard());
  EXPECT_TRUE(play->loaded);
  // A loaded game brings its own level, so setLevel must not be called on this way in.
  EXPECT_EQ(play->levelSet, -1);
}

TEST_F(FrontTest, MoreGamesQuitAndTheLanguageFlagsGoWhereTheySay) {
  startUp();
  click("item_" + std::to_string(MenuItem::MORE_GAMES));
  // The fake host merely counts the request, so the front end keeps running and the flags can be
  // tested afterwards.
  click("item_" + std::to_string(MenuItem::QUIT));
  EXPECT_EQ(host.moreGames, 1);
  EXPECT_EQ(host.quits, 1);
  auto* english = dynamic_cast<qf::InteractiveObject*>(find(*main, "flag_en"));
  ASSERT_TRUE(english);
  EXPECT_FALSE(english->mouseEnabled) << "the current language's flag takes no clicks";
  const double widthBefore = find(*main, "item_1")->width();
  click("flag_es");
  EXPECT_EQ(main->services()->language.id, ES);
  EXPECT_NE(find(*main, "item_1")->width(), widthBefore) << "the buttons follow the longest Spanish label";
  // The pointer was taken before the change of language: the flags are kept and switched over, not
  // built anew.
  EXPECT_TRUE(english->mouseEnabled);
  EXPECT_FALSE(dynamic_cast<qf::InteractiveObject*>(find(*main, "flag_es"))->mouseEnabled);
}

TEST_F(FrontTest, AHighScoreIsNamedOnTheKeyboardAndKeptAcrossARestart) {
  startUp();
  main->startGame();
  frames(20);
  play->score = 35000;
  play->level = 3;
  main->endGameCheckScore();
  EXPECT_EQ(main->gameBoard(), nullptr);
  qf::Value stored = main->services()->storage->getArray(Storage::HIGHSCORES);
  EXPECT_EQ(stored.list()[2].list()[0].toString(), "") << "stored at once with an empty name";
  // The board counts levels from 0 and the table from 1, so level 3 is stored as 4.
  EXPECT_EQ(stored.list()[2].list()[1].toInt(), 4);
  frames(40);
  auto& entry = *main->menu()->enterName();
  ASSERT_TRUE(entry.onStage());
  // Eight letters fill the name and dim the keys; Delete frees them again.
  // Keys are numbered by the name character set: "A" 0, "B" 6, "C" 7, "D" 8.
  for (int i = 0; i < 9; ++i) click("key_" + std::to_string(i % 2 ? 0 : 7));
  EXPECT_EQ(utf8::length(entry.name()), 8u);
  auto* key = dynamic_cast<qf::InteractiveObject*>(find(entry, "key_6"));
  EXPECT_FALSE(key->mouseEnabled);
  EXPECT_EQ(key->alpha, 0.5);
  click("btnDelete");
  EXPECT_TRUE(key->mouseEnabled);
  // Seven letters are left after the first deletion, so the eighth click here falls on an empty
  // name and must change nothing.
  for (int i = 0; i < 8; ++i) click("btnDelete");
  EXPECT_EQ(entry.name(), "");
  click("key_6");
  click("key_8");
  EXPECT_EQ(entry.name(), "BD");
  click("btnAccept");
  EXPECT_EQ(items().front(), MenuItem::START_GAME) << "accepting slides the main menu in";
  // The new start reads keptStorage, so the finished table is carried over before the old front
  // end is taken down.
  keptStorage->setArray(Storage::HIGHSCORES, main->services()->storage->getArray(Storage::HIGHSCORES));

  // A restart reads the table again.
  stage.removeChild(main.get());
  main.reset();
  makeMain();
  startUp();
  click("item_" + std::to_string(MenuItem::HIGH_SCORES));
  const auto& row = main->services()->storage->getArray(Storage::HIGHSCORES).list()[2].list();
  EXPECT_EQ(row[0].toString(), "BD");
  EXPECT_EQ(row[2].toInt(), 35000);
  EXPECT_TRUE(main->menu()->highScores()->onStage());
}

TEST_F(FrontTest, AScoreThatBeatsNoRowGoesStraightToTheMainMenu) {
  startUp();
  main->startGame();
  frames(20);
  // Equal to the last row of the default table. A tie does not count as beating it, so no name is
  // asked for.
  play->score = 10000;
  main->endGameCheckScore();
  frames(60);
  EXPECT_FALSE(main->menu()->enterName()->onStage());
  EXPECT_EQ(items().front(), MenuItem::START_GAME);
}

TEST_F(FrontTest, TheSettingsBarSwitchesAndShowsTheSound) {
  startUp();
  auto& bar = *main->settingsBar();
  Audio& audio = *main->services()->audio;
  // Both switches start on, and each click turns one of them. The other must stay as it was on the
  // sound facade, in the store and on the bar.
  struct Step {
    const char* button;
    bool music, effects;
  } steps[] = {{"btnMusic", false, true}, {"btnEffects", false, false}, {"btnMusic", true, false},
               {"btnEffects", true, true}};
  for (const Step& s : steps) {
    click(s.button);
    EXPECT_EQ(audio.isMsxEnabled(), s.music) << s.button;
    EXPECT_EQ(audio.isSfxEnabled(), s.effects) << s.button;
    EXPECT_EQ(main->services()->storage->getBoolean(Storage::MSX_SETTING), s.music);
    EXPECT_EQ(main->services()->storage->getBoolean(Storage::SFX_SETTING), s.effects);
    EXPECT_EQ(bar.musicOverlayShown(), !s.music) << s.button;
    EXPECT_EQ(bar.effectsOverlayShown(), !s.effects) << s.button;
  }
}

TEST_F(FrontTest, TheTextPagesAreDrawnAheadAndOpenAtTheirStart) {
  startUp();
  auto& viewer = *main->menu()->textViewer();
  // All pages exist before the first one is opened, so opening a page does not have to wait for
  // its drawing.
  EXPECT_EQ(viewer.builtPages(), 6u);
  click("item_" + std::to_string(MenuItem::INSTRUCTIONS));
  ASSERT_TRUE(viewer.text());
  EXPECT_EQ(viewer.scroll().textY(), 0);
  EXPECT_EQ(viewer.scroll().knobY(), 8);
  // The wheel delta is no constructor argument, so the event is built in a small function that
  // sets it. Moving the text by one line also makes the return to the start visible further down.
  viewer.dispatchEvent([] {
    qf::MouseEvent e(qf::MouseEvent::MOUSE_WHEEL, true, 0, 0, 0, 0);
    e.delta = -1;
    return e;
  }());
  EXPECT_EQ(viewer.scroll().textY(), -viewer.text()->getLineHeight());
  click("item_" + std::to_string(MenuItem::BACK));
  click("item_" + std::to_string(MenuItem::ABOUT));
  EXPECT_EQ(viewer.scroll().textY(), 0) << "the other page opens from its start";
}

TEST_F(FrontTest, QuittingStopsTheMusicAndEveryEffectAtOnce) {
  startUp();
  Audio& audio = *main->services()->audio;
  audio.playSfx(Audio::FX_BONUS);
  audio.playSfx(Audio::FX_TIME);
  main->onGameQuitting();
  EXPECT_TRUE(audio.isSuspended());
  EXPECT_EQ(music->calls.back(), "shutDown");
  EXPECT_EQ(effects->sounding(), 0u);
  // Late requests, such as those from a frame still running, must not start a channel or the music
  // output again.
  audio.playSfx(Audio::FX_SHIU);
  audio.playMsx(Audio::MUSIC_INGAME);
  EXPECT_EQ(effects->sounding(), 0u);
  EXPECT_EQ(music->calls.back(), "shutDown");
}

} // namespace
} // namespace fallingblocks

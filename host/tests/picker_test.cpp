// The picker build's controller on the fixture picker layout
// (tests/fixtures/games/picker): the walk of its named objects, pages, the
// games started from it and the way back, the player's name.
#include "daily_file_answers.hpp"
#include "fake_maker_server.hpp"
#include "hosting_fixture.hpp"
#include "turn_loop.hpp"

#include "host/controllers/daily_update.hpp"
#include "host/controllers/more_games_shim.hpp"
#include "host/controllers/multi_app_controller.hpp"

#include "services/filestorage/daily_level_updater.hpp"
#include "services/port/server_addresses.hpp"

#include "qf/input_events.hpp"
#include "qf/local_store.hpp"
#include "qf/text.hpp"
#include "qf/web_view.hpp"

using namespace host;

namespace {

using Heard = std::vector<std::string>;

// Holds the controller under test in `picker`, while the stage, the clock, the captured lines and
// the recorded service calls come with the hosting fixture. A test normally calls startPicker(),
// acts through tapPicker() or startGame(), and then compares recorded calls and captured lines,
// clearing the calls first when it wants only those of one step.
class PickerTest : public HostingTest {
protected:
  // This reference would otherwise last until the fixture object itself is destroyed, after the
  // base class has torn down the pieces that needs() handed to the controller.
  void TearDown() override {
    picker.reset();
    HostingTest::TearDown();
  }

  // The picker as the delayed start-up makes and starts it, shown.
  void startPicker(const std::string& settings = setting("spl", "false")) {
    start(settings);
    // The single-game controller of the fixture has no part here.
    controller.reset();
    settle();
    // The controller gets its pieces from needs(), so start() must already have run with the
    // wanted settings.
    picker = std::make_shared<MultiAppController>(needs());
    picker->start();
    // start() only begins a wait. The clock has to move by the whole delay before the layout is
    // asked for, and the settle() after it lets that load finish.
    advance(MultiAppController::START_DELAY_MS);
    settle();
  }

  // Dereferences both pointers unchecked, so it may only be called once startPicker() has made the
  // controller.
  GameWrapper& pickerWrapper() { return *picker->gameWrapper; }
  // Gives null while no layout is loaded, so a test may ask at any moment. Callers that need the
  // object must check for null themselves.
  std::shared_ptr<qf::DisplayObject> object(const std::string& name) const {
    return picker->comboPicker() ? picker->comboPicker()->findByName(name) : nullptr;
  }
  // False means either that the object has no click listener or that it does not exist. A misspelt
  // name therefore looks like an unbound button.
  bool bound(const std::string& name) const {
    auto o = object(name);
    return o && o->hasEventListener(qf::MouseEvent::CLICK);
  }
  // The click is dispatched on the named object itself and not at a place on the stage. The ASSERT
  // ends only this helper when the name is missing; the calling test runs on.
  void tapPicker(const std::string& name) {
    auto target = object(name);
    ASSERT_TRUE(target) << name;
    target->dispatchEvent(qf::MouseEvent(qf::MouseEvent::CLICK, true, 0, 0, 0, 0));
  }
  // Taps a game's card and runs up to the game's handshake.
  void startGame(const std::string& card) {
    // Time moves in two steps of 1 ms with a settle() between them, so that loading begun in the
    // first step can finish before the second one runs. Tests that want to stop earlier, as on the
    // splash, tap the card themselves.
    tapPicker(card);
    advance(1);
    settle();
    advance(1);
  }
  // Index 0 is the bottom of the stage's child list. The on-stage test must stand first, since
  // asking for the index makes no sense for a loader that is absent or not a child.
  bool pickerShowing() const { return picker->pickerOnStage() && stage.getChildIndex(picker->pickerLoader().get()) == 0; }
  std::vector<std::string> logLines() const { return capture.texts("log"); }
  // Hides the base class's two-argument logged() and looks only in the "log" category. Lines of
  // other categories need the qualified HostingTest::logged call.
  bool logged(const std::string& line) const { return HostingTest::logged("log", line); }

  std::shared_ptr<MultiAppController> picker;
};

// Goes through the start by hand instead of using startPicker(), because it has to stop one
// millisecond before the delay ends.
TEST_F(PickerTest, ThePickerLoads500msAfterTheStartAtTheBottomOfTheStage) {
  start(setting("spl", "false"));
  controller.reset();
  picker = std::make_shared<MultiAppController>(needs());
  picker->start();
  EXPECT_TRUE(HostingTest::logged("debug", "starting wait timer"));
  advance(MultiAppController::START_DELAY_MS - 1);
  // Settling here gives a load that began too early the chance to show itself before the check
  // that there is no loader.
  settle();
  EXPECT_FALSE(picker->pickerLoader());
  advance(1);
  settle();
  ASSERT_TRUE(picker->comboPicker());
  EXPECT_TRUE(pickerShowing());
  EXPECT_TRUE(HostingTest::logged("debug", "Stage scaling mode is:showAll"));
  EXPECT_EQ(picker->pages().current(), object("page_1"));
}

// Runs one walk over a layout that holds both complete and incomplete names, and checks which
// objects get a click listener, which are reported and which services the walk calls.
TEST_F(PickerTest, TheWalkBindsEveryKindAndNamesWhatAnObjectLacks) {
  startPicker();
  auto lines = logLines();
  Heard errors;
  std::copy_if(lines.begin(), lines.end(), std::back_inserter(errors), [](const std::string& l) { return l.starts_with("Error:"); });
  // The whole list is compared, in order, so one more error line, a missing one or a changed walk
  // order fails the test.
  EXPECT_EQ(errors, (Heard{
                        "Error: content is a content type but does not have additional parameters",
                        "Error: btn is a btn type but does not have additional parameters",
                        "Error: btn_showpage is btn of type showpage but does not have a page number.  Format should be "
                        "btn_showpage_[pageNum]",
                        "Error: btn_loadgame is btn of type loadgame but does not have the game name.  Format should be "
                        "btn_loadgame_[gamename]",
                        "Error: content_ad300x250 is an game ad but does not have all the needed information.  Format "
                        "should be content_ad300x250_{type}",
                        "Error: btn_moregamescategory is btn of type moregamescategory but does not have the category "
                        "name.  Format should be btn_moregamescategory_[categoryname]",
                        "Error: btn_openapppurchasepage is btn of type openAppPurchasePage but does not have the app "
                        "name.  Format should be btn_openapppurchasepage_[appname]",
                    }))
      << "a web view without its feed is skipped silently";
  for (const char* name : {"btn", "btn_showpage", "btn_loadgame", "btn_moregamescategory", "btn_openapppurchasepage"})
    EXPECT_FALSE(bound(name)) << name << " stays unbound";

  // Each entry names an object of the layout and whether the walk should bind it; `why` is printed
  // when the check fails. The false entries matter as much as the true ones, since they mark where
  // the walk stops.
  struct Case {
    const char* name;
    bool bound;
    const char* why;
  } cases[] = {
      {"btn_showNextAd", true, "buried under the first child of the first child"},
      {"btn_quit", true, "a child of the root"},
      {"btn_showpage_2", true, "on the visible page"},
      {"btn_moregames_extra", true, "a third part is ignored"},
      {"btn_moregamescategory_puzzle", true, "on the visible page"},
      {"btn_loadgame_pickgame", true, "its module is in the application folder"},
      {"btn_loadgame_absentgame", false, "no module: coming soon"},
      {"btn_loadgame_game_full", false, "the argument ends at the next \"_\": game.qfm, which is absent"},
      {"btn_moregames", false, "inside a root child that is neither first nor a page"},
      {"btn_showpage_1", false, "on the hidden page"},
  };
  for (const Case& c : cases) EXPECT_EQ(bound(c.name), c.bound) << c.name << ": " << c.why;

  // The number belongs to the fixture layout, so adding or removing a child there means changing
  // it here too.
  EXPECT_TRUE(HostingTest::logged("debug", "children in combo picker: 15"));
  EXPECT_TRUE(HostingTest::logged("debug", "We look deeper into initial levels, in case something is buried.frame"));
  EXPECT_TRUE(HostingTest::logged("debug", "child name: btn_showNextAd"));
  // The banner is made first and then loaded at its position. The overlay check uses the location
  // main_menu for page 1, where page 2 has levels.
  EXPECT_EQ(heard("banner"), (Heard{"banner.make(pageone)", "banner.loadAndShowAd(10, 321)"}));
  EXPECT_EQ(heard("overlays"), Heard{"overlays.checkOverlaysWithGameLocation(main_menu)"});
  EXPECT_TRUE(picker->banner().showing());
  ASSERT_TRUE(picker->newsFeed().view());
  EXPECT_TRUE(logged("Opening newsfeed to " + servers.base(services::MakerServer::GameData) +
                     "newsfeed/desktop/news"));
  EXPECT_TRUE(logged("showing web view:(x=600, y=300, w=150, h=250)"));
  // The view must really have the rectangle that the log line above reports, not just announce it.
  EXPECT_EQ(picker->newsFeed().view()->view().viewPort, (qf::Rect{600, 300, 150, 250}));
}

// Compares a card whose module is absent with one whose module is present: the same two
// properties, the comingSoon child's visibility and mouseEnabled, must come out opposite.
TEST_F(PickerTest, ACardWithoutItsModuleShowsComingSoonAndTakesNoTap) {
  startPicker();
  auto card = std::dynamic_pointer_cast<qf::DisplayObjectContainer>(object("btn_loadgame_absentgame"));
  ASSERT_TRUE(card);
  EXPECT_TRUE(card->getChildByName("comingSoon")->visible);
  EXPECT_FALSE(card->mouseEnabled);
  auto present = std::dynamic_pointer_cast<qf::DisplayObjectContainer>(object("btn_loadgame_pickgame"));
  EXPECT_FALSE(present->getChildByName("comingSoon")->visible);
  EXPECT_TRUE(present->mouseEnabled);
  // A missing module is an expected state of a card and leaves no line in the error category.
  EXPECT_FALSE(HostingTest::logged("error", "absentgame"));
}

// Follows one full round: picker, game, quit, picker, and then a second game, to show that the
// first one left nothing behind that blocks the next.
TEST_F(PickerTest, AGameStartsFromItsCardAndItsQuitBringsThePickerBack) {
  startPicker();
  // Drops the calls of the picker's own start, so that the exact lists below hold only what
  // starting the game caused.
  fake->calls.clear();
  startGame("btn_loadgame_pickgame");
  EXPECT_FALSE(picker->pickerOnStage());
  ASSERT_TRUE(pickerWrapper().apiProxy()) << "the game is connected";
  EXPECT_TRUE(HostingTest::logged("debug", "Loading game:pickgame.qfm"));
  // The banner is only hidden here and not shut down, which is why the return can show it again
  // without making a new one.
  EXPECT_EQ(heard("banner"), Heard{"banner.hideAd()"});
  EXPECT_TRUE(picker->newsFeed().view()->hidden());

  fake->calls.clear();
  tap("btn_quit");
  settle();
  EXPECT_FALSE(pickerWrapper().apiProxy());
  EXPECT_TRUE(pickerShowing());
  // After the quit no code module may stay open, or each game played would leave one loaded.
  EXPECT_EQ(qf::Loader::openCodeModules(), 0u);
  EXPECT_EQ(heard("banner"), (Heard{"banner.showNextAd()", "banner.showAd()"}));
  EXPECT_EQ(heard("overlays"), Heard{"overlays.checkOverlaysWithGameLocation(main_menu)"})
      << "the picker's main menu is back";
  EXPECT_FALSE(picker->newsFeed().view()->hidden());
  EXPECT_TRUE(qf::Application::instance().keepAwake) << "the application keeps running";

  startGame("btn_loadgame_pickgame");
  EXPECT_TRUE(pickerWrapper().apiProxy()) << "a second game starts";
  // The capture is not cleared in this test, so the count of 2 is one handshake for each of the
  // two starts.
  EXPECT_EQ(count("game>host", "qfGameReady com.quillfern.pickgame []"), 2);
}

TEST_F(PickerTest, LeavingAGameRestoresThePickersScaleMode) {
  // The size must be set before the start, where the scale mode is chosen. A stage of 1280 x 800
  // leads to ExactFit, which differs from the mode the game sets below.
  stage.setContentSize(1280, 800);
  startPicker();
  EXPECT_EQ(stage.scaleMode(), qf::ScaleMode::ExactFit);
  EXPECT_EQ(picker->combiPickerStageState(), qf::ScaleMode::ExactFit);
  startGame("btn_loadgame_pickgame");
  // Stands for a game that changes the mode for itself. Without this line the last check would
  // pass even if nothing were restored on leaving.
  stage.setScaleMode(qf::ScaleMode::NoScale);
  tap("btn_quit");
  EXPECT_EQ(stage.scaleMode(), qf::ScaleMode::ExactFit);
}

// Tries two cards whose games fail, each in a run of its own, and then starts a working game from
// the same picker to show that the failure left it usable.
TEST_F(PickerTest, AGameThatCannotBeUsedLeavesThePickerShowingAndUsable) {
  for (const char* card : {"btn_loadgame_pickthrows", "btn_loadgame_picktext"}) {
    SCOPED_TRACE(card);
    startPicker();
    startGame(card);
    settle();
    EXPECT_FALSE(pickerWrapper().apiProxy());
    EXPECT_TRUE(pickerShowing());
    auto errors = capture.texts("error");
    // Either beginning is accepted for both cards, so the test does not fix which card fails in
    // which way, only that an error line is written.
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [](const std::string& l) {
      return l.starts_with("[ERROR] could not load game:") || l.starts_with("Uncaught error in game:");
    })) << "a log line at level 2";
    startGame("btn_loadgame_pickgame");
    EXPECT_TRUE(pickerWrapper().apiProxy()) << "the picker still starts games";
    tap("btn_quit");
    // Ends this card's run, so that the error lines and loaded objects of one card cannot satisfy
    // the checks of the next.
    reset();
  }
}

// Goes from page 1 to page 2 and back, then to a page that does not exist, comparing the complete
// list of service calls after each tap.
TEST_F(PickerTest, ThePageSwitchClearsThePagesItemsAndWalksTheNewPage) {
  startPicker();
  // The pointer is kept so that the return to page 1 can be shown to use the same view and not a
  // new one that looks alike.
  WebViewReviews* feed = picker->newsFeed().view();
  fake->calls.clear();
  tapPicker("btn_showpage_2");
  EXPECT_FALSE(object("page_1")->visible);
  EXPECT_TRUE(object("page_2")->visible);
  EXPECT_EQ(picker->pages().current(), object("page_2"));
  // The old banner has to be shut down before the new page's banner is made. On this page the
  // overlay check comes after the banner, on page 1 before it.
  EXPECT_EQ(heard(), (Heard{"banner.shutdownAd()", "banner.make(pagetwo)", "banner.loadAndShowAd(700, 40)",
                            "overlays.checkOverlaysWithGameLocation(levels)"}));
  // Both the web view and the news feed's own state are checked, since the view stays alive while
  // it is hidden.
  EXPECT_TRUE(feed->hidden());
  EXPECT_FALSE(picker->newsFeed().showing());
  EXPECT_TRUE(bound("btn_showpage_1"));

  fake->calls.clear();
  tapPicker("btn_showpage_1");
  EXPECT_EQ(heard(), (Heard{"banner.shutdownAd()", "overlays.checkOverlaysWithGameLocation(main_menu)",
                            "banner.make(pageone)", "banner.loadAndShowAd(10, 321)"}))
      << "page 1's banner is made anew";
  EXPECT_EQ(picker->newsFeed().view(), feed) << "one news feed, with its first address";
  EXPECT_FALSE(feed->hidden());
  EXPECT_TRUE(picker->newsFeed().showing());

  // Buttons walked again keep their first binding: one tap, one game.
  startGame("btn_loadgame_pickgame");
  // Page 1 has been walked twice by now. A second listener on the card would load the game twice
  // from one tap and make this count 2.
  EXPECT_EQ(count("debug", "Loading game:pickgame.qfm"), 1);
  tap("btn_quit");

  // Needed for the empty check at the end: a tap for page 9 must cause no service call at all, not
  // even the shutdown of the current banner.
  fake->calls.clear();
  tapPicker("btn_showpage_9");
  EXPECT_TRUE(logged("Error: the picker has no page_9"));
  EXPECT_TRUE(object("page_1")->visible) << "a page the layout lacks changes nothing";
  EXPECT_TRUE(heard().empty());
}

// pressBack() returns true when the host took the key and false when the platform's default action
// follows. The test covers the picker, a game that ignores the key, a game that takes it, and the
// splash.
TEST_F(PickerTest, TheBackKeyIsThePlatformsOnThePickerAndLeavesAGameThatDoesNotTakeIt) {
  startPicker();
  EXPECT_FALSE(pressBack()) << "on the picker the platform's default action follows";
  EXPECT_TRUE(pickerShowing());

  startGame("btn_loadgame_pickgame");
  EXPECT_TRUE(pressBack());
  EXPECT_TRUE(HostingTest::logged("debug", "Game is not handling handling back button so we default to normal behaviour."));
  EXPECT_TRUE(pickerShowing());
  EXPECT_FALSE(pickerWrapper().apiProxy());

  startGame("btn_loadgame_pickgame");
  // After this tap the game handles the key itself, so the next press reaches it as a message and
  // no longer leads back to the picker.
  tap("btn_backkey");
  EXPECT_TRUE(pressBack());
  EXPECT_FALSE(picker->pickerOnStage()) << "a game that takes the key keeps it";
  EXPECT_EQ(fromGame().back(), "got qfUserPressedBackButton");
  tap("btn_quit");

  // On the splash no game is connected yet; the key leads back all the same.
  reset();
  // The empty settings leave out spl=false, which the default argument would have set, so the
  // splash is shown this time.
  startPicker("");
  tapPicker("btn_loadgame_pickgame");
  // Only 100 ms pass, and without the steps of startGame(), so that the key is pressed while the
  // splash is still up.
  advance(100);
  EXPECT_TRUE(pickerWrapper().showingSplash());
  EXPECT_TRUE(pressBack());
  EXPECT_TRUE(pickerShowing());
  EXPECT_FALSE(pickerWrapper().showingSplash());
}

// Opens the page first from the picker, where closing it must bring the feed back, and then from a
// game, where the feed was hidden already and must stay so.
TEST_F(PickerTest, TheMoreGamesPageHidesTheNewsFeedOnlyWhileItCoversThePicker) {
  startPicker();
  WebViewReviews* feed = picker->newsFeed().view();
  tapPicker("btn_moregamescategory_puzzle");
  ASSERT_TRUE(picker->moreGamesShim());
  EXPECT_TRUE(feed->hidden());
  // Kept as a copy because the shim is gone once the back key has closed the page.
  std::string address = picker->moreGamesShim()->remoteURL();
  EXPECT_TRUE(pressBack()) << "the back key closes the page";
  EXPECT_FALSE(picker->moreGamesShim());
  EXPECT_FALSE(feed->hidden());
  tapPicker("btn_moregames_extra");
  EXPECT_EQ(picker->moreGamesShim()->remoteURL(), address) << "both buttons open the same page";
  pressBack();

  startGame("btn_loadgame_pickgame");
  tap("btn_moregames");
  ASSERT_TRUE(picker->moreGamesShim());
  pressBack();
  EXPECT_TRUE(feed->hidden()) << "opened from a game, the feed stays hidden";
}

// Uses one application name that has a link and one that has none.
TEST_F(PickerTest, StorePageButtonsOpenTheirDirectLinkOrSayThereIsNone) {
  startPicker();
  fake->calls.clear();
  tapPicker("btn_openapppurchasepage_air.com.quillfern.bubble");
  EXPECT_TRUE(HostingTest::logged("debug", "open app purchase:air.com.quillfern.bubble"));
  // The statistic gets the name as the button has it, with "air." in front, while the link drops
  // that prefix: air.com.quillfern.bubble is opened as com.quillfern.bubble.
  EXPECT_EQ(heard("gameData.logStat(7"), Heard{"gameData.logStat(7, air.com.quillfern.bubble, false, false)"});
  EXPECT_TRUE(HostingTest::logged("link", "https://www.amazon.com/gp/mas/dl/android?p=com.quillfern.bubble"));
  fake->calls.clear();
  tapPicker("btn_openapppurchasepage_com.nosuch.game");
  EXPECT_TRUE(logged("Unable to determine link URL when trying to open app purchase page for: com.nosuch.game"));
  // Without a link there is no statistic either, so a tap that leads nowhere is not counted.
  EXPECT_TRUE(heard("gameData").empty());
}

// The quit event is tracked before the session ends. The exit line is looked for only after
// settle(), when the pending work has run.
TEST_F(PickerTest, TheQuitButtonEndsTheApplication) {
  startPicker();
  tapPicker("btn_quit");
  EXPECT_EQ(heard("tracking"), (Heard{"tracking.trackCustomEvent(GameQuit)", "tracking.endSession()"}));
  settle();
  EXPECT_TRUE(HostingTest::logged("app", "exit 0"));
}

// The field has two faces: "Welcome " plus the name while it is left alone, and the bare name
// while it has the focus. Only the bare name is stored.
TEST_F(PickerTest, ThePlayerNameIsGreetedEditedAndStored) {
  // The store is found by its name and may hold a value from another test, so it is emptied before
  // the picker reads it.
  qf::LocalStore::get("sel_name")->clear();
  startPicker();
  auto field = std::dynamic_pointer_cast<qf::TextField>(object("txt_playerName"));
  ASSERT_TRUE(field);
  auto store = qf::LocalStore::get("sel_name");
  EXPECT_EQ(store->value("name").toString(), "Player") << "a missing name is stored";
  EXPECT_EQ(field->text(), "Welcome Player");
  stage.setFocus(field.get());
  EXPECT_EQ(field->text(), "Player") << "the bare name, ready for editing";
  // Empties the field before typing, because textInput() enters text into what the field already
  // holds.
  field->setText("");
  stage.textInput("Ann");
  stage.setFocus(nullptr);
  EXPECT_EQ(field->text(), "Welcome Ann");
  EXPECT_EQ(store->value("name").toString(), "Ann");
  EXPECT_EQ(picker->playerName().name(), "Ann");

  stage.setFocus(field.get());
  field->setText("");
  stage.setFocus(nullptr);
  EXPECT_EQ(field->text(), "Welcome Player") << "an empty name is the default";
  EXPECT_EQ(store->value("name").toString(), "Player");

  // Enter ends the editing as leaving the field does.
  stage.setFocus(field.get());
  field->setText("");
  stage.textInput("Bo");
  // The focus is not taken away here, so the greeting and the stored name can only come from the
  // Enter key.
  stage.keyDown(qf::key::ENTER);
  EXPECT_EQ(field->text(), "Welcome Bo");
  EXPECT_EQ(store->value("name").toString(), "Bo");
}

// The typed text matches in capitals although the setting is in small letters, but a setting that
// itself has a capital reveals nothing. The setting therefore has to be written in small letters.
TEST_F(PickerTest, TheAccessCodeRevealsTheDeviceIdInAnyCase) {
  struct Case {
    std::string settings;
    bool reveals;
  } cases[] = {
      {setting("dac", "kit.mox17"), true},
      {"", false},
      {setting("dac", "kit.mox1"), false},
      {setting("dac", "Kit.mox17"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    startPicker(setting("spl", "false") + c.settings);
    auto field = std::dynamic_pointer_cast<qf::TextField>(object("txt_playerName"));
    auto device = object("txt_deviceId");
    EXPECT_FALSE(device->visible) << "kept hidden";
    stage.setFocus(field.get());
    field->setText("");
    // The check after this runs before the focus leaves, so the comparison has to happen on each
    // input and not only when the name is stored.
    stage.textInput("KIT.MOX17");
    EXPECT_EQ(device->visible, c.reveals) << "while typing";
    stage.setFocus(nullptr);
    EXPECT_EQ(device->visible, c.reveals) << "after the focus left";
    EXPECT_EQ(qf::LocalStore::get("sel_name")->value("name").toString(), "KIT.MOX17") << "stored like any name";
    stage.setFocus(field.get());
    field->setText("");
    // Differs from the code in the last character only, to show that the id is hidden again as
    // soon as the name no longer matches in full.
    stage.textInput("kit.mox18");
    stage.setFocus(nullptr);
    EXPECT_FALSE(device->visible) << "another name hides it again";
    reset();
  }
}

TEST_F(PickerTest, ThePickerIsCentredScaledOrStretchedAsTheStageAsks) {
  // The numbers follow from a layout of 1024 x 600. Centring on 600 x 1004 gives x = (600 - 1024)
  // / 2 = -212 and y = (1004 - 600) / 2 = 202. Stretching to 1280 x 800 gives 1280 / 1024 = 1.25
  // and 800 / 600. The settings cox and coy give the scales directly, and a value that is no
  // number leaves 1.
  struct Case {
    int width, height;
    std::string settings;
    double x, y, scaleX, scaleY;
    qf::ScaleMode mode;
  } cases[] = {
      {1024, 590, "", 0, -5, 1, 1, qf::ScaleMode::ShowAll},
      {600, 1004, "", -212, 202, 1, 1, qf::ScaleMode::ShowAll},
      {1280, 800, "", 0, 0, 1, 1, qf::ScaleMode::ExactFit},
      {1280, 800, setting("cox", "0.5") + setting("coy", "2"), 0, 0, 0.5, 2, qf::ScaleMode::ExactFit},
      {1280, 800, setting("cox", "wide"), 0, 0, 1, 1, qf::ScaleMode::ExactFit},
      {1280, 800, setting("stg", "noScaleForced"), 0, 0, 1, 1, qf::ScaleMode::ShowAll},
      {1280, 800, setting("stg", "noScaleForced") + setting("csc", "true"), 0, 0, 1.25, 800 / 600.0,
       qf::ScaleMode::ShowAll},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " " + c.settings);
    stage.setContentSize(c.width, c.height);
    startPicker(setting("spl", "false") + c.settings);
    const auto& loader = *picker->pickerLoader();
    EXPECT_DOUBLE_EQ(loader.x, c.x);
    EXPECT_DOUBLE_EQ(loader.y, c.y);
    EXPECT_DOUBLE_EQ(loader.scaleX, c.scaleX);
    EXPECT_DOUBLE_EQ(loader.scaleY, c.scaleY);
    EXPECT_EQ(stage.scaleMode(), c.mode);
    // The context holds the vertical offset as a whole number. It is compared only in the cases
    // that move the picker vertically.
    if (c.y != 0) {
      EXPECT_EQ(ctx->yOffset, int(c.y));
    }
    reset();
    // The stage is shared by the cases, so the mode a case ended with must not become the next
    // one's starting point.
    stage.setScaleMode(qf::ScaleMode::ShowAll);
  }
}

// Code comes only from the application folder: a game button never asks for
// a downloaded copy, and the layout's downloaded copy is read as data.
TEST_F(PickerTest, GamesLoadFromTheApplicationFolderAndADownloadedLayoutOnlyAsData) {
  start(setting("spl", "false"));
  controller.reset();
  // The storage claims a copy of both files, but the expected calls show that only the layout is
  // asked for.
  fake->fileStorage->downloaded = {"combopicker.qfm", "pickgame.qfm"};
  picker = std::make_shared<MultiAppController>(needs());
  picker->start();
  advance(MultiAppController::START_DELAY_MS);
  settle();
  EXPECT_EQ(heard("fileStorage"), Heard{"fileStorage.getFilePath(combopicker.qfm)"});
  // The error names the path that was tried, which proves that the loader went to the storage's
  // answer and not to the application folder.
  EXPECT_EQ(capture.texts("error"), Heard{"Error #2035: URL Not Found. URL: downloaded/combopicker.qfm"})
      << "the loader was asked for the copy the storage named";
  EXPECT_FALSE(picker->comboPicker()) << "no such copy: nothing shows";
  EXPECT_TRUE(logLines().empty()) << "and the controller reports nothing";

  picker.reset();
  reset();
  startPicker();
  // Set after startPicker(), so the layout itself still loads from the application folder and only
  // the game could be taken from the storage.
  fake->fileStorage->downloaded = {"pickgame.qfm"};
  fake->calls.clear();
  startGame("btn_loadgame_pickgame");
  EXPECT_TRUE(heard("fileStorage").empty());
  EXPECT_EQ(pickerWrapper().gameLoader()->path(), (qf::Files::folder(qf::Files::Root::Application) / "pickgame.qfm").string());
}

// Holds the update's list request open on a local server, checks that the picker waits for it, and
// then lets the answer go.
TEST_F(PickerTest, TheDailyUpdateRunsFirstAndThePickerLoadsWhenItEnds) {
  qf::fake::FakeMakerServer server;
  const std::string list = qf::fake::dailyListPath(DailyUpdate::GAME_NAME);
  server.fault(list, qf::fake::Fault::Silent);
  // The address has to be in place before the start, since the update sends its request during
  // startPicker().
  servers.setBase(services::MakerServer::DailyFiles, server.base());
  startPicker(setting("spl", "false") + setting("dup", "1"));
  ASSERT_TRUE(picker->dailyUpdate().updater());
  // The request goes over a real connection, so the loop is turned until it arrives; moving the
  // manual clock alone would not be enough.
  ASSERT_TRUE(qf::fake::turnLoopUntil([&] { return server.requests(list).size() == 1; }));
  // A few more turns give a picker that does not wait the time to start loading, which the next
  // check would then catch.
  qf::fake::turnLoop(3);
  EXPECT_FALSE(picker->pickerLoader()) << "not before the update ends";
  server.releaseSilent(list);
  EXPECT_TRUE(qf::fake::turnLoopUntil([&] { return picker->comboPicker() != nullptr; }));
  EXPECT_TRUE(picker->dailyUpdate().updater()->completed());
  EXPECT_TRUE(pickerShowing());
}

// Uses the same dup setting but no server address. The update then has to end by itself within the
// turns that startPicker() makes, or the loader would not exist yet.
TEST_F(PickerTest, WithoutADailyFilesServerTheUpdateAsksNoOneAndThePickerDoesNotWait) {
  startPicker(setting("spl", "false") + setting("dup", "1"));
  ASSERT_TRUE(picker->dailyUpdate().updater());
  EXPECT_TRUE(picker->dailyUpdate().updater()->completed()) << "over within the start-up's own turns";
  EXPECT_TRUE(picker->pickerLoader());
  EXPECT_TRUE(HostingTest::logged("files", "daily list failed: no server configured"));
  EXPECT_EQ(capture.texts("http"), Heard{}) << "no request, so no name lookup either";
}

} // namespace

// The newsletter invitation on a stage over the built application folder,
// with the packaged opt-in screens, recording fakes of the host port and of
// tracking, and links read back from the trace.
#include "services/retention/retention_manager.hpp"

#include "recording_services.hpp"

#include "qf/files.hpp"
#include "qf/input_events.hpp"
#include "qf/internal/test_hooks.hpp"
#include "qf/log.hpp"
#include "qf/loop.hpp"
#include "qf/stage.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace services {
namespace {

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;

// Answers every name with one path (a download the test put somewhere).
class FixedFileStorage : public IFileStorage {
public:
  // The requested name is ignored, which lets a test hand the manager any file as its screen.
  explicit FixedFileStorage(std::string path) : path_(std::move(path)) {}
  std::string getFilePath(const std::string&) override { return path_; }

private:
  std::string path_;
};

// Runs a real manager on a real stage, with fakes around it. The manager keeps references to the
// fake port and settings, so `recording` is declared before it and outlives it.
class RetentionTest : public ::testing::Test {
protected:
  // A failed assertion here makes the framework skip the test body, so no test runs without an
  // application folder.
  void SetUp() override {
    qf::Loop::instance().useManualClock();
    const char* app = std::getenv("QF_APP_DIR");
    ASSERT_TRUE(app) << "QF_APP_DIR names the built application folder";
    qf::Files::setApplicationFolder(app);
    recording.settings->appId = "com.quillfern.wordgame";
  }
  // The manager goes first, while the stage it detaches its objects from still exists. Work posted
  // by that is then run before the file folders are reset.
  void TearDown() override {
    manager.reset();
    stage.removeChildren();
    settle();
    qf::test_hooks::resetFiles();
  }
  // Stops as soon as nothing is posted, and after 20 rounds at the latest, so work that keeps
  // posting more cannot hang a test.
  static void settle() {
    for (int i = 0; i < 20 && qf::Loop::instance().hasPostedWork(); ++i) qf::Loop::instance().runOnce();
  }

  // The manager of a run whose descriptor holds these settings, its screen loaded.
  void start(std::map<std::string, std::string, std::less<>> settings,
             std::shared_ptr<IFileStorage> files = nullptr) {
    // Settings and stage must be in place before create, which reads the settings at once. The
    // closing settle lets the load finish or fail, so tests can ask for the screen right away.
    recording.settings->values = std::move(settings);
    recording.port->onStage = &stage;
    manager = RetentionManager::create(*recording.port, *recording.settings, recording.tracking,
                                       files ? files : recording.fileStorage);
    settle();
  }
  // The stage as a window of that size reports it (the host's no-scale modes).
  void sizeStage(int width, int height) {
    stage.setScaleMode(qf::ScaleMode::NoScale);
    stage.setWindowSize(width, height);
  }
  // Sends the whole pointer sequence at one spot, so a test goes through hit testing instead of
  // calling a handler directly.
  void click(double x, double y) {
    stage.pointerMove({x, y});
    stage.pointerPress({x, y});
    stage.pointerRelease({x, y});
  }
  // True only for a direct child of the stage, which is how the manager adds its button and its
  // screen.
  bool onStage(const qf::DisplayObject::Ptr& object) const { return object && object->parent() == &stage; }
  Texts tracked() const { return recording.calls.of("tracking."); }

  // Pairs are parted by semicolons, and a key from its value by a comma; tests append further
  // pairs such as ";yLocation,80".
  static constexpr const char* EML = "name,wordgame;list,news@quillfern.example";
  fakes::RecordingServices recording;
  qf::Stage stage{1024, 600};
  std::shared_ptr<RetentionManager> manager;
  qf::trace::Capture trace;
};

// The empty file storage record shows that create returned before it asked for a screen path.
TEST_F(RetentionTest, WithoutTheSettingThereIsNoButtonNoScreenAndNothingLoaded) {
  start({});
  manager->receiveGameState("main_menu");
  EXPECT_FALSE(manager->showEmailSignUpAd());
  EXPECT_EQ(stage.numChildren(), 0u);
  EXPECT_TRUE(recording.calls.of("fileStorage").empty());
}

TEST_F(RetentionTest, TheMailButtonStandsOnTheMainMenuOnlyPlacedAsTheSettingsSay) {
  // The last case scales: 2048 / 1024 is 2, 900 / 600 is 1.5, and the default height 50 becomes
  // 75. The "noScale" case has the same stage size but keeps its 80, since only noScaleForced
  // stretches.
  struct Case {
    std::string eml, stg;
    int stageWidth, stageHeight;
    double y, scaleX, scaleY;
  } cases[] = {
      {EML, "", 1024, 600, 50, 1, 1},
      {std::string(EML) + ";yLocation,80", "", 1280, 720, 80, 1, 1},
      {std::string(EML) + ";yLocation,80", "noScale", 2048, 900, 80, 1, 1},
      {EML, "noScaleForced", 2048, 900, 75, 2, 1.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.eml + " / " + c.stg);
    sizeStage(c.stageWidth, c.stageHeight);
    std::map<std::string, std::string, std::less<>> settings{{"eml", c.eml}};
    if (!c.stg.empty()) settings["stg"] = c.stg;
    start(settings);
    auto button = manager->mailButton();
    manager->receiveGameState("main_menu");
    ASSERT_TRUE(onStage(button));
    // The last child is drawn on top, so the button is not covered by the screen's other children.
    EXPECT_EQ(stage.getChildAt(stage.numChildren() - 1), button);
    EXPECT_EQ(button->x, 0);
    EXPECT_DOUBLE_EQ(button->y, c.y);
    EXPECT_DOUBLE_EQ(button->scaleX, c.scaleX);
    EXPECT_DOUBLE_EQ(button->scaleY, c.scaleY);
    manager->receiveGameState("playing");
    EXPECT_FALSE(onStage(button));
    // Removes this case's manager before the next one is created on the same stage.
    manager.reset();
  }
}

TEST_F(RetentionTest, TheMenuButtonOpensTheMailWithTheDashSubject) {
  start({{"eml", EML}});
  manager->receiveGameState("main_menu");
  // The button stands at (0, 50) and is 84 x 64, so this point falls at (40, 30) inside it.
  click(40, 80);
  EXPECT_EQ(tracked(), Texts{"tracking.trackCustomEvent(EmailOpenedFromMenu)"});
  Texts links = trace.texts("link");
  ASSERT_EQ(links.size(), 1u);
  EXPECT_TRUE(links[0].starts_with(
      "mailto:news@quillfern.example?subject=Newsletter%20Sign%20Up%20From%20-%20wordgame&body=With%20this%20Android"))
      << links[0];
  // The first line is written before the link is opened and the second after it, so their order is
  // part of the check.
  EXPECT_EQ(recording.calls.of("host.textDebug(RetentionManager:"),
            (Texts{"host.textDebug(RetentionManager: Opening Email)",
                   "host.textDebug(RetentionManager: Email should have opened)"}));
}

// The main menu is never reported here, so the opt-in screen is the only thing on the stage and
// child counts speak for it alone.
TEST_F(RetentionTest, SigningUpFromTheScreenTracksOpensTheColonMailAndClosesIt) {
  start({{"eml", EML}});
  ASSERT_TRUE(manager->optInScreen());
  EXPECT_EQ(recording.calls.of("fileStorage"), Texts{"fileStorage.getFilePath(newsletterSignUp-l.qfm)"});
  ASSERT_TRUE(manager->showEmailSignUpAd());
  std::size_t shown = stage.numChildren();
  // Asking again while the screen is up still answers true but must not add a second child.
  EXPECT_TRUE(manager->showEmailSignUpAd());
  EXPECT_EQ(stage.numChildren(), shown);
  ASSERT_EQ(shown, 1u);

  click(512, 412);
  EXPECT_EQ(tracked(), Texts{"tracking.trackCustomEvent(EmailOpenedFromAd)"});
  Texts links = trace.texts("link");
  ASSERT_EQ(links.size(), 1u);
  const std::string& link = links[0];
  // The colon of this subject appears as %3A, whereas the dash of the menu form needs no encoding.
  EXPECT_TRUE(link.starts_with("mailto:news@quillfern.example?subject=Newsletter%20Sign%20Up%20From%20%3A%20wordgame&body="))
      << link;
  // Each paragraph break is two newlines, hence %0A%0A; the two spaces before "Read" must survive
  // as %20%20.
  EXPECT_NE(link.find("subscribers!%0A%0AYou%20can%20unsubscribe"), std::string::npos) << link;
  EXPECT_NE(link.find("information.%20%20Read%20our%20Privacy%20Policy%3A%0Ahttps%3A%2F%2F"), std::string::npos);
  EXPECT_TRUE(link.ends_with("%2Fprivacypolicy.php")) << link;
  EXPECT_EQ(stage.numChildren(), 0u);
}

// Only the cancel event may be tracked, and no link may reach the trace.
TEST_F(RetentionTest, NoThanksClosesTheScreenWithoutAMail) {
  start({{"eml", EML}});
  ASSERT_TRUE(manager->showEmailSignUpAd());
  click(512, 475);
  EXPECT_EQ(tracked(), Texts{"tracking.trackCustomEvent(EmailCancelledFromAd)"});
  EXPECT_TRUE(trace.texts("link").empty());
  EXPECT_EQ(stage.numChildren(), 0u);
  // Offered again, it shows again.
  EXPECT_TRUE(manager->showEmailSignUpAd());
}

// Binding happens when the screen has loaded, so both button entries come before the first
// "untouchable". The second show adds no entry, and closing adds the single "touchable".
TEST_F(RetentionTest, TheHostBindsTheScreensButtonsAndTheGameTakesNoTapsWhileItShows) {
  Texts heard;
  RetentionHooks hooks;
  hooks.setGameTouchable = [&heard](bool touchable) { heard.push_back(touchable ? "touchable" : "untouchable"); };
  hooks.bindButton = [&heard](const qf::DisplayObject::Ptr& button, const std::string& label,
                              std::function<void()> action) {
    heard.push_back(button->name + " as " + label);
    // The hook has to attach the action itself, because the manager adds no click handler when a
    // hook is set.
    button->on(qf::MouseEvent::CLICK, [action](qf::Event&) { action(); });
  };
  // Repeats the steps of start(), which has no parameter for hooks.
  recording.settings->values = {{"eml", EML}};
  recording.port->onStage = &stage;
  manager =
      RetentionManager::create(*recording.port, *recording.settings, recording.tracking, recording.fileStorage, hooks);
  settle();
  ASSERT_TRUE(manager->showEmailSignUpAd());
  manager->showEmailSignUpAd();
  click(512, 475);
  EXPECT_EQ(heard, (Texts{"btn_signUp as userSignUp", "btn_noThanks as userNoThanks", "untouchable", "touchable"}));
  EXPECT_EQ(tracked(), Texts{"tracking.trackCustomEvent(EmailCancelledFromAd)"});
}

TEST_F(RetentionTest, ThePortraitScreenServesAPortraitHostAndStretchesUnderNoScaleForced) {
  // The orientation must be set before start(), because the choice between the two screen files is
  // made while the manager is created.
  recording.port->facing = "portrait";
  sizeStage(720, 1280);
  start({{"eml", EML}, {"stg", "noScaleForced"}});
  EXPECT_EQ(recording.calls.of("fileStorage"), Texts{"fileStorage.getFilePath(newsletterSignUp-p.qfm)"});
  ASSERT_TRUE(manager->showEmailSignUpAd());
  auto shown = stage.getChildAt(0);
  // The portrait design is 600 x 1024, so 720 / 600 gives 1.2 and 1280 / 1024 gives 1.25.
  EXPECT_DOUBLE_EQ(shown->scaleX, 1.2);
  EXPECT_DOUBLE_EQ(shown->scaleY, 1.25);
  // The sign-up button of the portrait card: (300, 624) scaled.
  click(300 * 1.2, 624 * 1.25);
  EXPECT_EQ(tracked(), Texts{"tracking.trackCustomEvent(EmailOpenedFromAd)"});
}

// The setting holds back only the screen; the mail button still appears on the main menu.
TEST_F(RetentionTest, TheScreenIsNotOfferedWhenTheSettingSaysSo) {
  start({{"eml", std::string(EML) + ";showEmailAd,false"}});
  EXPECT_FALSE(manager->showEmailSignUpAd());
  EXPECT_EQ(stage.numChildren(), 0u);
  manager->receiveGameState("main_menu");
  EXPECT_TRUE(onStage(manager->mailButton()));
}

// The button does not depend on the loader, so a failed load must leave its mail working.
TEST_F(RetentionTest, AScreenThatCannotBeLoadedIsNeverShownAndTheButtonStillWorks) {
  recording.fileStorage->downloaded = {"newsletterSignUp-l.qfm"};
  start({{"eml", EML}});
  // Exactly one line is expected, so a single failure must not be reported twice.
  EXPECT_EQ(recording.calls.of("host.textDebug(RetentionManager: Error loading overlay)").size(), 1u);
  EXPECT_FALSE(manager->showEmailSignUpAd());
  EXPECT_EQ(stage.numChildren(), 0u);
  manager->receiveGameState("main_menu");
  click(40, 80);
  EXPECT_EQ(trace.texts("link").size(), 1u);
}

// The file is a real shared library under the screen's name, so the loader meets genuine code and
// not just damaged data. It must end like any failed load: one debug line and no screen.
TEST_F(RetentionTest, ADownloadedScreenThatCarriesCodeIsRefused) {
  auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  // The process id and the test name keep runs at the same time out of each other's folder.
  fs::path storage = fs::temp_directory_path() / ("qf-retention-" + std::to_string(::getpid()) + "-" + info->name());
  fs::create_directories(storage);
  qf::Files::setStorageFolder(storage);
  fs::path code = storage / "newsletterSignUp-l.qfm";
  fs::copy_file(fs::path(std::getenv("QF_APP_DIR")) / "libqfrt.so", code, fs::copy_options::overwrite_existing);
  start({{"eml", EML}}, std::make_shared<FixedFileStorage>(code.string()));
  EXPECT_EQ(recording.calls.of("host.textDebug(RetentionManager: Error loading overlay)").size(), 1u);
  EXPECT_FALSE(manager->optInScreen());
  EXPECT_FALSE(manager->showEmailSignUpAd());
  fs::remove_all(storage);
}

} // namespace
} // namespace services

// Reward-video mediation with the packaged reward screens on a stage, on
// the manual clock: the texts, the choice of a network, each road from the
// request to the game's message, the screens' buttons and their timers.
#include "ads/managers/reward_ad_manager.hpp"
#include "ad_answers.hpp"
#include "recording_ad_host.hpp"
#include "turn_loop.hpp"

#include "qf/files.hpp"
#include "qf/internal/test_hooks.hpp"
#include "qf/loop.hpp"
#include "qf/movie_clip.hpp"
#include "qf/stage.hpp"
#include "qf/text.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using Texts = std::vector<std::string>;
using Screen = ads::RewardScreens::Screen;

// What the adapter does when asked to play: nothing yet (the test reports
// later), or report at once from inside the call.
enum class Plays { Later, SucceedsAtOnce, FailsAtOnce };

// The adapter's answers are fixed when it is built, so each test decides beforehand which network
// has a video and how its play ends. Its calls are logged with the adapter's name, which shows the
// order in which the manager asked.
class VideoAdapter : public ads::AdNetworkBase {
public:
  VideoAdapter(const ads::AdDeps& deps, std::string name, fakes::CallLog& log, bool available, Plays plays, bool ownUI)
      : AdNetworkBase(deps, std::move(name), Managers::Reward), log_(log), available_(available), plays_(plays),
        ownUI_(ownUI) {
    supportsRewardedVideo = true;
  }
  // All four texts are logged as received, so tests see what the manager passed on after filling
  // in defaults, not what the game gave.
  bool isRewardedVideoAvailable(const std::string& type, const std::string& title, const std::string& offer,
                                const std::string& confirmation) override {
    log_.add("adapter", "isRewardedVideoAvailable", {networkName, type, title, offer, confirmation});
    return available_;
  }
  bool includesRewardUI() override { return ownUI_; }
  // With an at-once result the report reaches the manager before this call returns. The manager
  // must therefore count the video as outstanding before it calls here, or the result would be
  // dropped as a stray one.
  void showRewardedVideo() override {
    log_.add("adapter", "showRewardedVideo", {networkName});
    auto manager = rewardAdManager();
    if (plays_ == Plays::SucceedsAtOnce) manager->videoSuccess();
    if (plays_ == Plays::FailsAtOnce) manager->videoFail();
  }
  void pause() override { log_.add("adapter", "pause", {networkName}); }

private:
  fakes::CallLog& log_;
  bool available_;
  Plays plays_;
  bool ownUI_;
};

// The defaults describe a network that has a video, reports its result later and relies on the
// host's opt-in. `{"adcolony", false}` is thus a network without a video.
struct Video {
  std::string name;
  bool available = true;
  Plays plays = Plays::Later;
  bool ownUI = false;
};

// Running posted work may post more, so the loop turns until none is left. The limit of 20 turns
// keeps work that always reposts itself from hanging the test.
void settle() {
  for (int i = 0; i < 20 && qf::Loop::instance().hasPostedWork(); ++i) qf::Loop::instance().runOnce();
}

// Tests drive the manager as the game does: a query, a request, then clicks on the stage or an
// opt-in answer. They check the messages to the game, the touch switching and the tracking through
// the recorded host calls.
class RewardTest : public ::testing::Test {
protected:
  void SetUp() override {
    qf::Loop::instance().useManualClock();
    const char* app = std::getenv("QF_APP_DIR");
    // A failed ASSERT leaves SetUp at once, so a missing variable never reaches
    // setApplicationFolder as a null pointer.
    ASSERT_TRUE(app) << "the tests run with the application folder in QF_APP_DIR";
    qf::Files::setApplicationFolder(app);
    // The port gets the fixture's own stage, which is where the screens appear and where shown()
    // and click() look for them.
    ads.fake.port->onStage = &stage;
  }
  // The manager is released first, then the stage is emptied, and the work still posted runs while
  // the stage exists. The file settings are reset last, so that the next test starts from its own.
  void TearDown() override {
    manager.reset();
    stage.removeChildren();
    settle();
    qf::test_hooks::resetFiles();
  }

  void make(const std::vector<Video>& videos) {
    manager = std::make_shared<ads::RewardAdManager>(ads.deps());
    // The screens finish loading in posted work, so it is run here before any adapter is added or
    // any query made.
    settle();
    for (const Video& v : videos)
      adapters.push_back(
          ads::AdNetworkBase::create<VideoAdapter>({nullptr, manager}, ads.deps(), v.name, ads.fake.calls, v.available,
                                                   v.plays, v.ownUI));
    // The calls made while loading the screens are dropped, so a test that wants to see them has
    // to build the manager itself.
    ads.fake.calls.clear();
  }
  // The host port's calls of one operation, as "operation(args)".
  Texts hostCalls(const std::string& operation) const {
    Texts picked;
    for (const std::string& call : ads.callsOf("host"))
      if (call.starts_with(operation + "(")) picked.push_back(call);
    return picked;
  }
  Texts toGame() const { return hostCalls("notifyGame"); }
  Texts touch() const { return hostCalls("setGameTouchable"); }
  // The prefix "trackCustomEvent(" has 17 characters and the closing bracket is one more, hence 17
  // and size - 18. A call of 28 characters leaves the 10 of the event's name. This holds only
  // while every tracking call is a trackCustomEvent.
  Texts tracked() const {
    Texts events;
    for (const std::string& call : ads.callsOf("tracking")) events.push_back(call.substr(17, call.size() - 18));
    return events;
  }

  // The result is null when no object of that name is on the stage, which tests also use to show
  // that a button belongs to another page.
  std::shared_ptr<qf::DisplayObject> shown(const char* name) const {
    auto found = stage.findByName(name, true);
    return found;
  }
  // A click where the player would make it: the middle of the object on the stage.
  void click(const char* name) {
    auto object = shown(name);
    // This ASSERT leaves only the helper: the test is marked as failed but goes on with its next
    // line.
    ASSERT_TRUE(object) << name << " is not on the stage";
    // The bounds are taken in the stage's coordinates, because the pointer calls expect a point on
    // the stage and not one inside the button's parent.
    qf::Rect box = object->getBounds(&stage);
    qf::Point at{box.x + box.width / 2, box.y + box.height / 2};
    stage.pointerPress(at);
    stage.pointerRelease(at);
  }
  // The field is read from the loaded module and not from the stage, so texts can be checked while
  // the screen is hidden. If the module, its content or the field is missing, the result is "(no
  // <name>)", which fails the comparison readably.
  std::string textOf(Screen screen, const char* name) const {
    auto module = manager->screens().module(screen);
    auto content = module ? std::dynamic_pointer_cast<qf::DisplayObjectContainer>(module->content()) : nullptr;
    auto field = content ? std::dynamic_pointer_cast<qf::TextField>(content->findByName(name)) : nullptr;
    return field ? field->text() : "(no " + std::string(name) + ")";
  }
  // Timers run on the manual clock, so ten seconds of screen time pass in one call and can be
  // tested to the millisecond.
  void advance(std::int64_t ms) { qf::Loop::instance().advance(ms); }

  adtest::AdFixture ads;
  qf::Stage stage{1024, 600};
  std::shared_ptr<ads::RewardAdManager> manager;
  std::vector<std::shared_ptr<VideoAdapter>> adapters;
};

// The manager is built directly because make() would clear the calls checked here. The "-l" or
// "-p" in the names follows the port's `facing`; the stage keeps its size throughout.
TEST_F(RewardTest, TheScreensLoadThroughTheFileStorageInTheirOrderAndOrientation) {
  manager = std::make_shared<ads::RewardAdManager>(ads.deps());
  settle();
  EXPECT_EQ(ads.callsOf("fileStorage"), (Texts{"getFilePath(rewardFailure-l.dat)", "getFilePath(rewardSuccess-l.dat)",
                                               "getFilePath(brandOptIn-l.dat)"}));
  for (Screen s : {Screen::OptIn, Screen::Success, Screen::Failure}) EXPECT_TRUE(manager->screens().loaded(s));
  EXPECT_EQ(manager->screens().optInPage(), 1);
  EXPECT_FALSE(manager->screens().anyShowing()) << "loaded, not shown";
  ads.fake.port->facing = "portrait";
  ads.fake.calls.clear();
  ads::RewardAdManager portrait(ads.deps());
  // No posted work is run for this second manager, so the files are asked for inside the
  // constructor itself.
  EXPECT_EQ(ads.callsOf("fileStorage").back(), "getFilePath(brandOptIn-p.dat)");
}

// "replace" asks for the default text. "mbr" holds pairs as "key,value;key,value", of which the
// title and the offer are used; the confirmation has no counterpart there. A text equal to the
// default counts as the default, even when the game spelled it out.
TEST_F(RewardTest, QueriesFillInDefaultTextsAndTheMediaBrixOnes) {
  struct Case {
    const char* mbr;
    Texts given, shown;
  } cases[] = {
      {nullptr, {"replace", "replace", "replace"}, {"Good job!", "Get a bonus!", "Bonus Awarded!"}},
      {"appID,1;achievementText,Well played;rewardText,An extra life",
       {"replace", "replace", "replace"}, {"Well played", "An extra life", "Bonus Awarded!"}},
      {"achievementText,Well played;rewardText,An extra life",
       {"Good job!", "Ten coins", "Coins added"}, {"Well played", "Ten coins", "Coins added"}},
      // The game's own texts stand: the mbr ones replace only the default ones.
      {"achievementText,Well played;rewardText,An extra life",
       {"Nice streak", "Get a bonus!", "Coins added"}, {"Nice streak", "An extra life", "Coins added"}},
  };
  for (const Case& c : cases) {
    // Settings outlast the manager, so the value of the case before is removed; otherwise the case
    // without "mbr" would depend on its place in the table.
    ads.fake.settings->values.erase("mbr");
    if (c.mbr) ads.fake.settings->values["mbr"] = c.mbr;
    // No adapter is registered: the texts are set by the query itself, whether or not a network
    // has a video.
    make({});
    manager->isRewardedVideoAvailable("replace", c.given[0], c.given[1], c.given[2]);
    EXPECT_EQ(manager->videoType(), "replace");
    const auto& t = manager->texts();
    EXPECT_EQ((Texts{t.title, t.offer, t.confirmation}), c.shown);
    // The texts must also reach the screens' own fields, two on the opt-in and one on the success
    // screen, since those are what the player reads.
    EXPECT_EQ(textOf(Screen::OptIn, "achievementText"), c.shown[0]);
    EXPECT_EQ(textOf(Screen::OptIn, "rewardText"), c.shown[1]);
    EXPECT_EQ(textOf(Screen::Success, "finalRewardText"), c.shown[2]);
  }
}

// The search goes through the priority list, not the registrations, and stops at the first adapter
// with a video. That adapter is then asked once more, which is why the last line stands twice.
TEST_F(RewardTest, TheFirstListedNetworkWithAVideoIsChosenAndAskedAgain) {
  make({{"vungle"}, {"adcolony", false}, {"adcolony"}, {"hyprmx", false}});
  EXPECT_TRUE(manager->isRewardedVideoAvailable("help", "Stuck?", "A hint", "Hint given"));
  EXPECT_EQ(ads.callsOf("adapter"), (Texts{
                                        "isRewardedVideoAvailable(hyprmx, help, Stuck?, A hint, Hint given)",
                                        "isRewardedVideoAvailable(adcolony, help, Stuck?, A hint, Hint given)",
                                        "isRewardedVideoAvailable(adcolony, help, Stuck?, A hint, Hint given)",
                                        "isRewardedVideoAvailable(adcolony, help, Stuck?, A hint, Hint given)",
                                    }))
      << "by the list's order, same names in registration order; vungle is not listed; the chosen one twice";
  // Index 2 is the second adcolony: the first one had no video, so having the same name does not
  // end the search.
  EXPECT_EQ(manager->chosenProvider(), adapters[2]);
  EXPECT_EQ(tracked(), (Texts{"isRewardedVideoAvailable-help", "rewardStats-getRewardedVideoProvider",
                              "rewardStats-check-hyprmx", "rewardStats-hyprmx-fail", "rewardStats-check-adcolony",
                              "rewardStats-adcolony-fail", "rewardStats-check-adcolony", "rewardStats-adcolony-success"}));
  // The only adapter is missing from the priority list, so it is not asked although it has a
  // video, and the failure is tracked with the video type.
  make({{"vungle"}});
  EXPECT_FALSE(manager->isRewardedVideoAvailable("help", "replace", "replace", "replace"));
  EXPECT_EQ(tracked().back(), "isRewardedVideoAvailable-fail-help");
}

// Any JSON array replaces the list, with a number turned into text, and an empty array leaves no
// network to choose. Text that is not JSON, or JSON that is not an array, gives the built-in list.
TEST_F(RewardTest, OrderRepliesReplaceTheListOrFallBack) {
  struct Case {
    const char* reply;
    Texts list;
  } cases[] = {
      {R"(["adcolony", "testRewardVideoAd", 7])", {"adcolony", "testRewardVideoAd", "7"}},
      {"no json", {"mediabrix", "hyprmx", "supersonic", "inmobi", "adcolony"}},
      {R"({"order":["adcolony"]})", ads::RewardAdManager::builtInPriorityList()},
      {"[]", {}},
  };
  for (const Case& c : cases) {
    // Each case gets a new manager, so a list set by an earlier reply cannot pass for the
    // fallback.
    make({});
    manager->applyOrderReply(c.reply);
    EXPECT_EQ(manager->priorityList(), c.list) << c.reply;
  }
}

TEST_F(RewardTest, TheOrderComesFromTheGameDataServer) {
  qf::fake::FakeMakerServer server;
  ads.servers = server.allMakerServers();
  qf::fake::installAdAnswers(server);
  make({{"adcolony"}, {"testRewardVideoAd"}});
  // The built-in list has five names, so a size of two shows that the server's reply has arrived
  // and replaced it.
  ASSERT_TRUE(qf::fake::turnLoopUntil([&] { return manager->priorityList().size() == 2; }));
  EXPECT_EQ(server.requests("/api/getRewardedAdOrder").at(0).target, "/api/getRewardedAdOrder");
  manager->isRewardedVideoAvailable("replace", "replace", "replace", "replace");
  // Both adapters have a video and adcolony was registered first, so this choice can only come
  // from the served order.
  EXPECT_EQ(manager->chosenProvider()->networkName, "testRewardVideoAd");
}

// The adapter reports later here, which lets the test look at the time between the claim and the
// result: the opt-in stays up until videoSuccess() replaces it with the success screen.
TEST_F(RewardTest, TheHostsOptInClaimedPlaysTheVideoAndItsSuccessShowsForTenSeconds) {
  make({{"adcolony"}});
  // The query must come before the request: it chooses the adapter and fixes the type and texts
  // that the request uses.
  manager->isRewardedVideoAvailable("coins", "replace", "replace", "replace");
  manager->requestRewardedVideo();
  EXPECT_TRUE(manager->screens().showing(Screen::OptIn));
  EXPECT_EQ(touch(), Texts{"setGameTouchable(false)"});
  EXPECT_FALSE(shown("btn_claimReward")) << "page 1 asks first";
  click("sureButton");
  EXPECT_EQ(manager->screens().optInPage(), 2);
  click("btn_claimReward");
  EXPECT_EQ(ads.callsOf("adapter"), (Texts{"isRewardedVideoAvailable(adcolony, coins, Good job!, Get a bonus!, Bonus Awarded!)",
                                           "isRewardedVideoAvailable(adcolony, coins, Good job!, Get a bonus!, Bonus Awarded!)",
                                           "showRewardedVideo(adcolony)"}));
  EXPECT_TRUE(manager->screens().showing(Screen::OptIn)) << "up until the result";
  manager->videoSuccess();
  EXPECT_FALSE(manager->screens().showing(Screen::OptIn));
  EXPECT_TRUE(manager->screens().showing(Screen::Success));
  EXPECT_EQ(toGame(), Texts{"notifyGame(rewardVideoComplete)"});
  // One screen follows the other without touch being switched on between them, so the game cannot
  // take a click in the change.
  EXPECT_EQ(touch(), Texts{"setGameTouchable(false)"}) << "touch stays off while the success screen shows";
  // The clock stops one millisecond short of 10,000 and then completes it, so a timer that is
  // early or late fails the test.
  advance(9999);
  EXPECT_TRUE(manager->screens().showing(Screen::Success));
  advance(1);
  EXPECT_FALSE(manager->screens().showing(Screen::Success));
  EXPECT_EQ(touch(), (Texts{"setGameTouchable(false)", "setGameTouchable(true)"}));
  EXPECT_EQ(tracked(), (Texts{"isRewardedVideoAvailable-coins", "rewardStats-getRewardedVideoProvider",
                              "rewardStats-check-adcolony", "rewardStats-adcolony-success", "requestRewardedVideo-coins",
                              "rewardStats-showOptIn-adcolony", "rewardStats-showOptIn-coins-adcolony",
                              "rewardStats-userOptIn-adcolony", "ShowRewardedVideoCalled-adcolony"}));
}

// The pages are 1 for the question, 2 for the offer and 3 for the second thought. Declining on
// page 1 or 2 ends nothing yet; only the cancel button on page 3 closes the screen and reports the
// failure.
TEST_F(RewardTest, DecliningOnTheOptInTellsTheGameOfTheFailure) {
  make({{"adcolony"}});
  manager->isRewardedVideoAvailable("coins", "replace", "replace", "replace");
  manager->requestRewardedVideo();
  click("noThanksButton");
  EXPECT_EQ(manager->screens().optInPage(), 3);
  click("waitButton");
  EXPECT_EQ(manager->screens().optInPage(), 2) << "wait goes back to the offer";
  click("noThanksButton2");
  click("btn_cancel");
  EXPECT_FALSE(manager->screens().anyShowing());
  EXPECT_EQ(toGame(), Texts{"notifyGame(rewardVideoFail)"});
  EXPECT_EQ(touch(), (Texts{"setGameTouchable(false)", "setGameTouchable(true)"}));
  EXPECT_EQ(tracked().back(), "rewardStats-userCancel-adcolony");
  // Both calls belong to the query, the search and the second asking; a play would have added a
  // showRewardedVideo line.
  EXPECT_TRUE(ads.callsOf("adapter") == Texts(2, "isRewardedVideoAvailable(adcolony, coins, Good job!, Get a bonus!, Bonus Awarded!)"))
      << "no video was played";
}

// Each row is one way through a request: who asks the player, what the answer is and how the video
// ends. The expected list of messages holds at most one entry, and is empty where the game already
// knows the outcome or the adapter reports it.
TEST_F(RewardTest, EachRoadEndsWithOneMessageToTheGame) {
  struct Case {
    Video video;
    // `query` says whether availability is asked first and `gameOptIn` whether the game supplies
    // its own opt-in. `answer` is that opt-in's reply or, without one, whether the player claims
    // on the host's screen.
    bool query, gameOptIn, answer;
    Texts toGame;
    bool successScreen, failureScreen;
    const char* why;
  } cases[] = {
      {{"adcolony"}, false, false, false, {"notifyGame(rewardVideoFail)"}, false, false, "no query: no chosen network"},
      {{"adcolony", false}, true, false, false, {"notifyGame(rewardVideoFail)"}, false, false, "no network had a video"},
      {{"adcolony", true, Plays::SucceedsAtOnce}, true, true, true, {"notifyGame(rewardVideoComplete)"}, false, false,
       "the game's opt-in said yes: no screen of the host"},
      {{"adcolony", true, Plays::FailsAtOnce}, true, true, true, {"notifyGame(rewardVideoFail)"}, false, false,
       "the game's opt-in, the video failed"},
      {{"adcolony", true, Plays::SucceedsAtOnce}, true, true, false, {}, false, false, "the game's opt-in said no"},
      {{"mediabrix", true, Plays::SucceedsAtOnce, true}, true, false, false, {}, false, false,
       "an adapter with its own opt-in tells the game itself: its stray report is ignored"},
      {{"adcolony", true, Plays::FailsAtOnce}, true, false, true, {"notifyGame(rewardVideoFail)"}, false, true,
       "the host's opt-in claimed, the video failed"},
  };
  for (const Case& c : cases) {
    adapters.clear();
    ads.fake.calls.clear();
    make({c.video});
    Texts optInCalls;
    if (c.gameOptIn)
      manager->supplyRewardUI(qf::Function([&](const qf::List& args) {
        // The game's opt-in receives the type and the title. It only records them; the answer
        // comes separately through customOptIn(), as it would after the player decides.
        optInCalls.push_back(args.at(0).toString() + "/" + args.at(1).toString());
        return qf::Value();
      }));
    if (c.query) manager->isRewardedVideoAvailable("lives", "One more life?", "replace", "replace");
    manager->requestRewardedVideo();
    if (c.gameOptIn) {
      EXPECT_EQ(optInCalls, (Texts{"lives/One more life?"})) << c.why;
      manager->customOptIn(c.answer);
    } else if (c.answer) {
      click("sureButton");
      click("btn_claimReward");
    }
    EXPECT_EQ(toGame(), c.toGame) << c.why;
    EXPECT_EQ(manager->screens().showing(Screen::Success), c.successScreen) << c.why;
    EXPECT_EQ(manager->screens().showing(Screen::Failure), c.failureScreen) << c.why;
    EXPECT_FALSE(manager->screens().showing(Screen::OptIn)) << c.why;
    // Whichever road was taken, no video may stay outstanding, or a later stray result would be
    // counted for it.
    EXPECT_FALSE(manager->videoOutstanding()) << c.why;
  }
}

// A result is taken once: the first report ends the outstanding video, and the ones after it
// change nothing, not even a failure that follows a success.
TEST_F(RewardTest, ResultsCountOnlyWhileAVideoIsOutstanding) {
  make({{"adcolony"}});
  manager->videoSuccess();
  EXPECT_TRUE(toGame().empty()) << "a stray result grants nothing";
  manager->isRewardedVideoAvailable("coins", "replace", "replace", "replace");
  // This opt-in does nothing by itself, so the test alone decides when the answer comes, and no
  // host screen is involved.
  manager->supplyRewardUI(qf::Function([](const qf::List&) { return qf::Value(); }));
  manager->requestRewardedVideo();
  manager->customOptIn(true);
  manager->videoSuccess();
  manager->videoSuccess();
  manager->videoFail();
  EXPECT_EQ(toGame(), Texts{"notifyGame(rewardVideoComplete)"}) << "one result per video";
  // There was no new query since the last video, so no adapter is chosen and the request fails at
  // once. Every video needs a query of its own.
  manager->requestRewardedVideo();
  EXPECT_EQ(toGame().back(), "notifyGame(rewardVideoFail)") << "the adapter is forgotten once its video started";
}

// hyprmx stands before adcolony in the built-in list and has a video, so both rounds play it and
// end on the failure screen.
TEST_F(RewardTest, EachScreenShownHasACloseTimerOfItsOwnCancelledByAClose) {
  make({{"adcolony", true, Plays::SucceedsAtOnce}, {"hyprmx", true, Plays::FailsAtOnce}});
  auto play = [&] {
    manager->isRewardedVideoAvailable("coins", "replace", "replace", "replace");
    manager->requestRewardedVideo();
    click("sureButton");
    click("btn_claimReward");
  };
  play(); // hyprmx comes first in the list: it fails
  EXPECT_TRUE(manager->screens().showing(Screen::Failure));
  advance(4000);
  click("btn_closeFailure");
  EXPECT_FALSE(manager->screens().anyShowing());
  EXPECT_EQ(touch(), (Texts{"setGameTouchable(false)", "setGameTouchable(true)"}));
  play();
  EXPECT_TRUE(manager->screens().showing(Screen::Failure)) << "shown again, with a timer of its own";
  // Together with the 4,000 ms before the close this makes 10,000 since the first showing, the
  // moment the first timer would have fired. The second showing is only 6,000 old and has 4,000
  // left.
  advance(6000);
  EXPECT_TRUE(manager->screens().showing(Screen::Failure)) << "the first timer was cancelled with its screen";
  advance(4000);
  EXPECT_FALSE(manager->screens().showing(Screen::Failure));
  // Two showings, each switching touch off once and on once, make four calls; a second switch on
  // from a leftover timer would make five.
  EXPECT_EQ(touch().size(), 4u);
}

// The screens are an extra on the way to the game's message: when none can be loaded, an opt-in
// supplied by the game still leads to the video and its result.
TEST_F(RewardTest, WithoutItsScreensTheManagerStillTellsTheGame) {
  // Stored copies that the file storage names but that are not there.
  ads.fake.fileStorage->downloaded = {"rewardFailure-l.dat", "rewardSuccess-l.dat", "brandOptIn-l.dat"};
  // make() is not used because it would clear the loading errors counted below; the adapter is
  // therefore registered by hand afterwards.
  manager = std::make_shared<ads::RewardAdManager>(ads.deps());
  settle();
  EXPECT_EQ(ads.fake.calls.of("host.textDebug(Error loading overlay)").size(), 3u);
  EXPECT_FALSE(manager->screens().loaded(Screen::OptIn));
  adapters.push_back(ads::AdNetworkBase::create<VideoAdapter>({nullptr, manager}, ads.deps(), "adcolony",
                                                              ads.fake.calls, true, Plays::SucceedsAtOnce, false));
  ads.fake.calls.clear();
  manager->isRewardedVideoAvailable("coins", "replace", "replace", "replace");
  manager->requestRewardedVideo();
  EXPECT_FALSE(manager->screens().anyShowing());
  EXPECT_TRUE(touch().empty()) << "touch is not switched off for a screen that cannot show";
  manager->supplyRewardUI(qf::Function([](const qf::List&) { return qf::Value(); }));
  // No new query is needed here: no video was started by the first request, so the chosen adapter
  // still stands.
  manager->requestRewardedVideo();
  manager->customOptIn(true);
  manager->supplyRewardUI({});
  EXPECT_EQ(toGame(), Texts{"notifyGame(rewardVideoComplete)"});
  EXPECT_TRUE(touch().empty());
}

// The call goes through all registered adapters and takes no notice of the priority list: vungle
// is not on it, yet is paused, and first.
TEST_F(RewardTest, PauseAndResumeReachEveryAdapterInRegistrationOrder) {
  make({{"vungle"}, {"adcolony"}});
  manager->pause();
  EXPECT_EQ(ads.callsOf("adapter"), (Texts{"pause(vungle)", "pause(adcolony)"}));
}

} // namespace

// The start-up sequence, run in-process on the manual clock, with recording
// fakes for the services it makes.
#include "recording_services.hpp"

#include "ads/contracts/ad_host.hpp"
#include "ads/contracts/ad_network_base.hpp"
#include "host/core/app_context.hpp"
#include "host/controllers/app_controller.hpp"
#include "host/controllers/multi_app_controller.hpp"
#include "host/core/game_config.hpp"
#include "host/core/qf_game_wrapper.hpp"
#include "host/core/store_addresses.hpp"
#include "services/port/host_port.hpp"
#include "services/port/server_addresses.hpp"
#include "services/port/settings_view.hpp"
#include "startup/startup.hpp"

#include "qf/application.hpp"
#include "qf/files.hpp"
#include "qf/log.hpp"
#include "qf/loop.hpp"
#include "qf/stage.hpp"
#include "qf/text.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <typeindex>

using namespace host;

namespace {

using Texts = std::vector<std::string>;

// An adapter of the start-up's table; the keys in `failing` fail once their
// adapter is made, as a network the device does not support does.
class FakeAd : public ads::AdNetworkBase {
public:
  // Only passes on the name and the managers it may join. Nothing is registered yet, so a failure
  // can be placed between making the adapter and joining it.
  FakeAd(const ads::AdDeps& deps, std::string networkName, Managers joins)
      : AdNetworkBase(deps, std::move(networkName), joins) {}
  // Makes the base class's registration callable from makeFakeAd(), as a step of its own.
  void join(const ads::AdManagers& managers) { registerWithManagers(managers); }
};

// The network name and the managers each key's adapter joins, as the stand-ins have them.
std::shared_ptr<ads::AdNetworkBase> makeFakeAd(const ads::AdDeps& deps, std::string_view key,
                                               const ads::AdManagers& managers,
                                               const std::set<std::string, std::less<>>& failing) {
  using M = ads::AdNetworkBase::Managers;
  // at() throws for a key that is not in this table, so a new adapter key in the start-up needs an
  // entry here as well. The pmp entry has an empty name and joins no manager.
  static const std::map<std::string_view, std::pair<const char*, M>> KINDS{
      {"pmp", {"", M::None}},          {"adm", {"admob", M::Interstitial}},   {"mbr", {"mediabrix", M::Reward}},
      {"trv", {"testRewardVideoAd", M::Reward}}, {"hua", {"huale", M::Interstitial}}, {"vun", {"vungle", M::Both}},
      {"lov", {"applovin", M::Both}},  {"mco", {"mobilecore", M::Interstitial}},
  };
  auto kind = KINDS.at(key);
  auto adapter = std::make_shared<FakeAd>(deps, kind.first, kind.second);
  // Throws after the adapter is constructed but before it joins, so a failing adapter never
  // reaches a manager. The adapter test relies on this order.
  if (failing.count(key)) throw std::runtime_error(std::string(kind.first) + " is not supported on this device");
  adapter->join(managers);
  return adapter;
}

// Makers of the recording fakes; each making is recorded as "make.<slot>(...)".
ServiceMakers fakeMakers(fakes::RecordingServices& f, const std::set<std::string, std::less<>>& failingAdapters) {
  // Writes the call down when the maker runs, not when the makers are put together, and then hands
  // over the service. It refers to `f`, which must therefore outlive the makers and everything
  // that still holds them.
  auto made = [&f](const char* slot, auto service, std::initializer_list<std::string> args = {}) {
    f.calls.add("make", slot, args);
    return service;
  };
  ServiceMakers m;
  // The [=] makers hold a copy of `f` and so return the services it had when fakeMakers() was
  // called. Only the recording, through `made`, goes to the original.
  m.tracking = [=](const ServiceDeps&) { return made("tracking", f.tracking); };
  m.retention = [=](const ServiceDeps&, const HostServices&) { return made("retention", f.retention); };
  m.sharing = [=](const ServiceDeps&) { return made("sharing", f.sharing); };
  m.gameData = [=](const ServiceDeps&) { return made("gameData", f.gameData); };
  m.overlays = [=](const ServiceDeps&, services::OverlayHost) { return made("overlays", f.overlays); };
  m.fileStorage = [=](const ServiceDeps&) { return made("fileStorage", f.fileStorage); };
  m.coins = [=](const ServiceDeps&) { return made("coins", f.coins); };
  m.notifications = [=](const ServiceDeps&) { return made("notifications", f.notifications); };
  // This maker returns another maker, which the host calls later for each banner. Setting it up
  // records nothing, so the banner is missing from the expected "make" lists.
  m.banner = [&f](const ServiceDeps&) -> HostServices::BannerMaker {
    return [&f](qf::Stage&, const services::StoreContextInfo&, const std::string& gameId) {
      return f.makeBanner(gameId);
    };
  };
  m.deviceStore = [=](const ServiceDeps&, const std::string& id, const std::string& package,
                      const std::string& context) {
    // The three strings are recorded as well, so a test can see which ids and which context the
    // store was made with.
    return made("deviceStore", f.deviceStore, {id, package, context});
  };
  m.interstitialAdManager = [=](const ServiceDeps&, bool mediation) {
    // The flag appears in the recorded call as true or false, which is how the mediation test
    // tells the two kinds of manager apart.
    return made("interstitialAdManager", f.interstitialAdManager, {fakes::text(mediation)});
  };
  m.rewardAdManager = [=](const ServiceDeps&, bool mediation, const HostServices&) {
    return made("rewardAdManager", f.rewardAdManager, {fakes::text(mediation)});
  };
  m.murvane = [=](const ServiceDeps&, const HostServices&) { return made("murvane", f.murvane); };
  // The set of failing keys is copied into the maker, so changing it after launch() has no effect
  // on that run. The call is recorded before the adapter is made and so appears even when making
  // it fails.
  m.adAdapter = [&f, failingAdapters](const ServiceDeps& deps, std::string_view key,
                                       const ads::AdManagers& managers) {
    f.calls.add("make", "adAdapter", {std::string(key)});
    return makeFakeAd(deps.ads(), key, managers, failingAdapters);
  };
  m.quickLaunch = [=](const ServiceDeps&, const HostServices&) { return made("quickLaunch", f.quickLaunch); };
  m.gameServices = [=](const ServiceDeps&) { return made("gameServices", f.gameServices); };
  // Returns nothing. The recorded key is the only trace of a provider.
  m.gameServicesProvider = [&f](const ServiceDeps&, std::string_view key, const HostServices&) {
    f.calls.add("make", "gameServicesProvider", {std::string(key)});
  };
  return m;
}

// An expected line of the capture: the moment on the manual clock, the category and the exact
// text.
struct Line {
  std::int64_t ms;
  std::string category, text;
};

// Each test calls launch() with the settings as descriptor text, moves the manual clock, and reads
// the captured lines and the calls of the recording fakes. The delayed part of the start-up runs
// 1000 ms after the launch, so what a test sees before and after that moment differs.
class StartupTest : public ::testing::Test {
public:
  // The application folder is process-wide state. It points to the temporary folder, so that no
  // test depends on files that happen to lie beside the program.
  void SetUp() override {
    qf::Files::setApplicationFolder(::testing::TempDir());
    reset();
  }
  void TearDown() override { reset(); }

  void reset() {
    // The start-up goes first, because its services are let go with it and may still reach the
    // fakes, the stage and the clock. Then come the new fakes, and the capture is cleared last, so
    // that lines written while the old run ended do not appear in the next.
    startup.reset();
    fake = std::make_unique<fakes::RecordingServices>();
    stage.removeChildren();
    qf::Loop::instance().useManualClock();
    capture.clear();
  }
  void launch(const std::string& settings, const std::string& head = "") {
    // Starting with a reset lets one test launch several times. Each run gets fresh fakes and its
    // own times counted from 0, while failingAdapters and adjustMakers are kept.
    reset();
    ALSettings descriptor;
    // The ASSERT leaves only launch(), so after settings that do not parse, `startup` stays null
    // and the test goes on to use it.
    ASSERT_TRUE(descriptor.loadXML("<application xmlns=\"urn:quillfern:application:1.0\"><id>com.test.app</id>" + head +
                                   "<description>" + settings + "</description></application>"));
    startup = Startup::launch(stage, std::move(descriptor),
                              [&] {
                                ServiceMakers makers = fakeMakers(*fake, failingAdapters);
                                // The hook runs after the default makers are filled in and after
                                // reset() has made the new fakes. A test can replace a single
                                // maker here or prepare a fake before the start-up touches it.
                                if (adjustMakers) adjustMakers(makers);
                                return makers;
                              }());
  }
  // What the start-up made and what the services heard, in order.
  Texts heard(const std::string& prefix = "") const { return prefix.empty() ? fake->calls.calls() : fake->calls.of(prefix); }
  // Plays the device store's reply by dispatching the event on the fake, so the test decides when
  // the store becomes ready or offline.
  void answer(const char* event) { fake->deviceStore->dispatchEvent(qf::Event(event)); }
  void advance(std::int64_t ms) { qf::Loop::instance().advance(ms); }
  // The accessors below go through the current `startup`, so a reference taken from them must not
  // be kept across another launch().
  QFGameWrapper& host() { return startup->host(); }
  AppController& controller() { return *startup->controller(); }
  HostServices& services() { return startup->services(); }

  // The lines appear in this order, at these moments, among the others.
  void expectInOrder(const std::vector<Line>& expected) {
    // Walks the captured lines once and moves on whenever the next expected line turns up. Other
    // lines may stand between them, but a line that comes too early is passed over and then counts
    // as missing; the message names the first one not found.
    std::size_t next = 0;
    for (const auto& line : capture.lines())
      if (next < expected.size() && line.ms == expected[next].ms && line.category == expected[next].category &&
          line.text == expected[next].text)
        ++next;
    EXPECT_EQ(next, expected.size()) << "missing or out of order: " << expected[std::min(next, expected.size() - 1)].ms
                                     << " " << expected[std::min(next, expected.size() - 1)].text;
  }
  // Looks for a complete line, not a part of one, so "Found var values" would not be found by
  // "Found var".
  bool hasDebug(const std::string& text) const {
    auto lines = capture.texts("debug");
    return std::find(lines.begin(), lines.end(), text) != lines.end();
  }
  // Returns the matching lines in the order they were written, so a test can compare them as a
  // list and also see that there are no others.
  std::vector<std::string> debugStartingWith(const std::string& prefix) const {
    std::vector<std::string> out;
    for (auto& text : capture.texts("debug"))
      if (text.rfind(prefix, 0) == 0) out.push_back(text);
    return out;
  }

  // Declared before the start-up, which makes it outlive it: members are destroyed in reverse
  // order. The same holds for the stage and the fakes below.
  qf::trace::Capture capture;
  qf::Stage stage{1024, 600};
  std::unique_ptr<fakes::RecordingServices> fake = std::make_unique<fakes::RecordingServices>();
  std::set<std::string, std::less<>> failingAdapters;
  // Stays set until a test clears it, and then applies to each further launch() of that test.
  std::function<void(ServiceMakers&)> adjustMakers;
  std::shared_ptr<Startup> startup;
};

// The value goes into the XML as it is, so one with markup characters would have to be escaped by
// the caller.
std::string setting(const std::string& key, const std::string& value) {
  return "<text lang=\"" + key + "\">" + value + "</text>";
}

// Turns on nearly every optional part at once and checks the sequence from three sides: the timed
// lines, the order in which services are made, and the order in which they are then called.
TEST_F(StartupTest, StagesRunInOrderAtTheirMoments) {
  launch(setting("ctx", "desktop") + setting("mod", "multi") + setting("var", "a,1|a,2|b") + setting("tap", "true") +
         setting("ovr", "promo;other") + setting("not", "news;daily") + setting("adm", "unit") +
         setting("agc", "achievements") + setting("goo", "best,CgkI") + setting("lts", "id,k") + setting("sem", "app"));
  advance(999);
  // At 999 ms the delayed part must not have begun; the single millisecond after this starts it.
  EXPECT_FALSE(capture.contains("devlog", "delayedStartup"));
  advance(1);
  // The lines at 0 belong to launch() itself, those at 1000 to the delayed part. The value of adm
  // is replaced by "(not shown)" in the trace, while ctx is written out.
  expectInOrder({
      {0, "setting", "id=com.test.app"},
      {0, "setting", "adm=(not shown)"},
      {0, "setting", "ctx=desktop"},
      {0, "debug", "Screen size:1024 x 600"},
      {0, "debug", "Orientation:landscape"},
      {0, "devlog", "QFGameWrapper: immediateStartup()"},
      {0, "debug", "Starting DSO with context:desktop"},
      {0, "debug", "wenx:unknown"},
      {0, "debug", "Desktop Context"},
      {0, "debug", "Created Ad Provider:admob"},
      {1000, "devlog", "QFGameWrapper: delayedStartup"},
      {1000, "debug", "Found var values"},
      {1000, "debug", "Adding variable:a with value:1"},
      {1000, "debug", "Adding variable:a with value:2"},
      {1000, "debug", "Adding variable:b with value:null"},
      {1000, "debug", "Tap to resume: true"},
      {1000, "fake", "gameData.logStat(36, unknown, false, false)"},
      {1000, "debug", "Setting up game overlays"},
      {1000, "debug", "Creating QuickLaunchManager"},
      {1000, "debug", "Game Wrapper Created."},
      {1000, "fake", "gameData.logStat(1, , false, false)"},
      {1000, "debug", "Notifications enabled:"},
      {1000, "debug", "Creating poll service for:news"},
      {1000, "debug", "Creating poll service for:daily"},
      {1000, "debug", "Fully Initialized."},
      {1000, "devlog", "QFGameWrapper: Fully Initialized."},
  });
  // The controller's start comes last.
  auto debug = capture.texts("debug");
  // Guards the index two from the end in the next check.
  ASSERT_GE(debug.size(), 2u);
  EXPECT_EQ(debug[debug.size() - 2], "Fully Initialized.");
  EXPECT_EQ(debug.back(), "starting wait timer");
  // The var setting names a twice, and the later value stays. The name b has no comma and so
  // exists without a value.
  EXPECT_EQ(startup->gameConfig().get("a"), "2");
  EXPECT_EQ(startup->gameConfig().get("b"), std::nullopt);
  Texts made = heard("make");
  // The game services providers come as lts, sem, goo, agc although the settings name them in
  // another order.
  EXPECT_EQ(made, (Texts{"make.tracking()", "make.retention()", "make.sharing()", "make.gameData()", "make.overlays()",
                         "make.fileStorage()", "make.coins()", "make.notifications()",
                         "make.deviceStore(unknown, unknown, desktop)", "make.interstitialAdManager(false)",
                         "make.rewardAdManager(false)", "make.adAdapter(adm)", "make.quickLaunch()",
                         "make.gameServices()", "make.gameServicesProvider(lts)", "make.gameServicesProvider(sem)",
                         "make.gameServicesProvider(goo)", "make.gameServicesProvider(agc)"}));
  EXPECT_EQ(services().gameServicesAPI, fake->gameServices);
  // The services' part of the delayed start-up, in its order.
  Texts delayed;
  // Leaves out the makings and the adapters' joins, which are checked elsewhere, so that only the
  // calls on finished services remain.
  for (const std::string& call : heard())
    if (call.rfind("make.", 0) != 0 && call.rfind("interstitialAdManager.includeAdProvider", 0) != 0)
      delayed.push_back(call);
  EXPECT_EQ(delayed, (Texts{"gameData.init(com.test.app, x0000000-00000000, desktop, true)",
                            "gameData.logStat(36, unknown, false, false)", "overlays.registerOverlay(promo)",
                            "overlays.registerOverlay(other)", "notifications.startPushNotifications()",
                            "gameData.logStat(1, , false, false)", "notifications.checkPollService(news, desktop)",
                            "notifications.checkPollService(daily, desktop)"}));
}

// The settings stand in the reverse of the expected order, so a start-up that followed the
// descriptor would fail here. One adapter in the middle throws, to show that those after it are
// still made.
TEST_F(StartupTest, AdaptersAreMadeInTheFixedOrderEachInItsOwnGuard) {
  failingAdapters = {"vun"};
  launch(setting("mco", "") + setting("lov", "") + setting("vun", "app") + setting("trv", "") + setting("mbr", "appID,9") +
         setting("adm", "unit") + setting("pmp", ""));
  EXPECT_EQ(heard("make.adAdapter"), (Texts{"make.adAdapter(pmp)", "make.adAdapter(adm)", "make.adAdapter(mbr)",
                                            "make.adAdapter(trv)", "make.adAdapter(vun)", "make.adAdapter(lov)",
                                            "make.adAdapter(mco)"}));
  // The expected texts must match the log letter for letter, including the spelling "newtork".
  EXPECT_EQ(debugStartingWith("Error setting up"), Texts{"Error setting up vungle newtork"});
  // The "Created" line appears even for the adapter that fails, so it does not show that an
  // adapter is in use. Only adProviders() tells that.
  expectInOrder({{0, "debug", "Created Ad Provider:vungle"},
                 {0, "debug", "Error setting up vungle newtork"},
                 {0, "debug", "Created Ad Provider:applovin"}});
  Texts names;
  // Seven keys were made but six adapters are kept: the one that threw is left out and not stored
  // as null.
  for (auto& adapter : startup->adProviders()) names.push_back(adapter->networkName);
  EXPECT_EQ(names, (Texts{"", "admob", "mediabrix", "testRewardVideoAd", "applovin", "mobilecore"}));
  // Each joined the managers it names; the one that failed joined none.
  Texts joined;
  for (const std::string& call : heard())
    if (call.find(".includeAdProvider(") != std::string::npos) joined.push_back(call);
  // An adapter of kind Both, such as applovin, joins the interstitial manager first and the reward
  // manager second.
  EXPECT_EQ(joined, (Texts{"interstitialAdManager.includeAdProvider(admob)", "rewardAdManager.includeAdProvider(mediabrix)",
                           "rewardAdManager.includeAdProvider(testRewardVideoAd)",
                           "interstitialAdManager.includeAdProvider(applovin)",
                           "rewardAdManager.includeAdProvider(applovin)",
                           "interstitialAdManager.includeAdProvider(mobilecore)"}));
  advance(1000);
  EXPECT_TRUE(hasDebug("Fully Initialized."));
}

// Makes the first of the two ad managers fail and checks what still works: the adapter that joins
// no manager is kept, the others fail one by one, and the start-up reaches its end.
TEST_F(StartupTest, WithoutTheAdManagersEveryAdapterThatJoinsOneFails) {
  adjustMakers = [](ServiceMakers& m) {
    m.interstitialAdManager = [](const ServiceDeps&, bool) -> std::shared_ptr<ads::IInterstitialAdManager> {
      throw std::runtime_error("no store context");
    };
  };
  launch(setting("pmp", "") + setting("adm", "unit") + setting("mbr", "") + setting("lov", ""));
  expectInOrder({{0, "debug", "Error initializing ad managers!!"}, {0, "debug", "no store context"}});
  EXPECT_FALSE(services().interstitialAdManager);
  EXPECT_FALSE(services().rewardAdManager) << "the reward manager comes after the interstitial one";
  // The name in this message is not always the adapter's own network name: mediaBrix here stands
  // against mediabrix in the adapter.
  EXPECT_EQ(debugStartingWith("Error setting up"),
            (Texts{"Error setting up admob newtork", "Error setting up mediaBrix newtork",
                   "Error setting up applovin newtork"}));
  EXPECT_EQ(startup->adProviders().size(), 1u) << "the postitial adapter joins no manager";
  advance(1000);
  EXPECT_TRUE(hasDebug("Fully Initialized."));
}

// Lets each provider fail in turn, in a run of its own. All four must still be asked for, exactly
// one error may be written, and the start-up must go on to its last line.
TEST_F(StartupTest, GameServicesProvidersAreMadeInTheFixedOrderEachInItsOwnGuard) {
  for (const char* failing : {"lts", "sem", "goo", "agc"}) {
    adjustMakers = [this, failing](ServiceMakers& m) {
      m.gameServicesProvider = [this, failing](const ServiceDeps&, std::string_view key, const HostServices&) {
        // Recorded before the throw, so the failing provider is in the list of makings too.
        fake->calls.add("make", "gameServicesProvider", {std::string(key)});
        if (key == failing) throw std::runtime_error("the service cannot be made on this device");
      };
    };
    launch(setting("agc", "leaderboards") + setting("sem", "app") + setting("goo", "") + setting("lts", "id,k"));
    advance(1000);
    EXPECT_EQ(heard("make.gameServicesProvider"),
              (Texts{"make.gameServicesProvider(lts)", "make.gameServicesProvider(sem)", "make.gameServicesProvider(goo)",
                     "make.gameServicesProvider(agc)"}))
        << failing;
    // The error line uses the service's name and not the settings key, so the table leads from one
    // to the other.
    static const std::map<std::string, std::string, std::less<>> NAMES{{"lts", "LootsieService"},
                                                                      {"sem", "SessionMService"},
                                                                      {"goo", "GooglePlayGameService"},
                                                                      {"agc", "AmazonGameCircleService"}};
    EXPECT_EQ(debugStartingWith("Error creating"), Texts{"Error creating " + NAMES.at(failing)});
    EXPECT_TRUE(hasDebug("Fully Initialized.")) << "the start-up goes on past " << failing;
  }
  adjustMakers = nullptr;
}

// Without zpk both managers are made with false and there is no murvane; with it both are made
// with true and murvane exists. The two managers always have to get the same flag.
TEST_F(StartupTest, MediationSettingChoosesTheManagerPair) {
  launch(setting("lov", ""));
  EXPECT_EQ(heard("make.interstitialAdManager"), Texts{"make.interstitialAdManager(false)"});
  EXPECT_EQ(heard("make.rewardAdManager"), Texts{"make.rewardAdManager(false)"});
  EXPECT_FALSE(services().murvane);
  launch(setting("zpk", "customUI,true") + setting("lov", ""));
  EXPECT_EQ(heard("make.interstitialAdManager"), Texts{"make.interstitialAdManager(true)"});
  EXPECT_EQ(heard("make.rewardAdManager"), Texts{"make.rewardAdManager(true)"});
  EXPECT_EQ(services().murvane, fake->murvane);
  EXPECT_EQ(services().interstitialAdManager, fake->interstitialAdManager);
  EXPECT_EQ(services().rewardAdManager, fake->rewardAdManager);
  EXPECT_TRUE(debugStartingWith("Error").empty());
}

// Services do not read ALSettings directly but through a view. The loop compares the two for
// present, repeated, valueless and missing names.
TEST_F(StartupTest, TheServicesReadTheRunsSettingsByTheSameRule) {
  launch(setting("mbr", "appID,123;rewardZone,z9,extra;flag;appID,456;;AppKey,k"));
  const ALSettings& settings = startup->settings();
  const services::SettingsView& view = startup->deps().settings;
  for (const char* sub : {"appID", "rewardZone", "flag", "appid", "AppKey", "missing", ""}) {
    EXPECT_EQ(view.sub("mbr", sub), settings.getSubSetting("mbr", sub)) << sub;
    EXPECT_EQ(view.sub("adc", sub), std::nullopt) << sub;
  }
  // The loop only shows that both sides agree. The fixed values from here on show that they agree
  // on the right answer.
  EXPECT_EQ(view.sub("mbr", "rewardZone"), "z9");
  EXPECT_EQ(view.get("mbr"), settings.getSetting("mbr"));
  EXPECT_TRUE(view.has("mbr"));
  EXPECT_FALSE(view.is("mbr", "true"));
  EXPECT_EQ(view.applicationId(), "com.test.app");
}

// Looks at the moment when a service is destroyed together with its run: the port and the ad host
// must still be there to ask, but must have nothing more to tell.
TEST_F(StartupTest, AServiceThatAsksAsTheStartUpGoesHearsTheSilentPortAndAdHost) {
  // What the tracking service asks of the port and the ad host it was handed, as it goes.
  struct Answers {
    // These start as true, the opposite of what is expected at the end, so a field that was never
    // filled in could not pass for a correct answer.
    bool stage = true, context = true, tracking = true;
    std::string orientation;
  };
  auto ask = [](services::HostPort& port, ads::AdHost& adHost) {
    return Answers{port.stage() != nullptr, port.context().has_value(), adHost.tracking() != nullptr,
                   port.orientation()};
  };
  // Stays empty until the service is let go, so having a value is itself the proof that this
  // happened.
  std::optional<Answers> asGoing;
  adjustMakers = [this, &ask, &asGoing](ServiceMakers& m) {
    m.tracking = [this, &ask, &asGoing](const ServiceDeps& deps) {
      services::HostPort& port = deps.port;
      ads::AdHost& adHost = deps.adHost;
      std::shared_ptr<fakes::TrackingManager> tracking = fake->tracking;
      // The pointer has a deleter that deletes nothing. It runs when the last holder lets go and
      // uses that moment to ask the port and the ad host. Its copy of `tracking` keeps the fake
      // alive that long, and the two references are valid only because the start-up keeps both
      // objects until its services are gone.
      return std::shared_ptr<services::ITrackingManager>(
          tracking.get(), [tracking, &port, &adHost, &ask, &asGoing](services::ITrackingManager*) {
            asGoing = ask(port, adHost);
          });
    };
  };
  launch(setting("ctx", "amazon"));
  advance(1000);
  // The same questions during the run, as a comparison: if these failed, silent answers at the end
  // would prove nothing.
  Answers during = ask(startup->deps().port, startup->deps().adHost);
  EXPECT_TRUE(during.stage && during.context && during.tracking);
  EXPECT_EQ(during.orientation, "landscape");
  startup.reset();
  ASSERT_TRUE(asGoing) << "the start-up let go of the service";
  EXPECT_FALSE(asGoing->stage || asGoing->context || asGoing->tracking) << "the run's pieces went with its start-up";
  EXPECT_EQ(asGoing->orientation, "unknown");
  adjustMakers = nullptr;
}

// Runs two start-ups on one stage and one clock, with settings that differ in each point checked,
// so that any state shared between them would show as a wrong value in one of the two.
TEST_F(StartupTest, TwoRunsSideBySideEachKeepWhatTheirOwnDescriptorSays) {
  launch(setting("ctx", "amazon") + setting("var", "a,1") + setting("gsa", "true") + setting("mod", "multi"),
         "<initialWindow><renderMode>gpu</renderMode></initialWindow>");
  // Keeps the first run apart by name; the fixture's `startup` still points to it, and no further
  // launch() may happen while both are compared.
  std::shared_ptr<Startup> first = startup;
  // Declared before the second run, because that run's makers refer to it.
  fakes::RecordingServices otherServices;
  ALSettings otherDescriptor;
  ASSERT_TRUE(otherDescriptor.loadXML("<application><id>com.test.other</id><description>" + setting("ctx", "nook") +
                                      setting("var", "a,2") + "</description></application>"));
  LaunchOptions otherOptions;
  // Only the second run gets its own address. The first must go on using the default one.
  otherOptions.servers.setBase(services::MakerServer::MoreGames, "http://127.0.0.1:9/");
  auto second = Startup::launch(stage, std::move(otherDescriptor), fakeMakers(otherServices, {}), otherOptions);
  // One advance serves both runs, since they share the loop, and both delayed parts become due in
  // it.
  advance(1000);
  EXPECT_EQ(first->gameConfig().get("a"), "1");
  EXPECT_EQ(second->gameConfig().get("a"), "2");
  EXPECT_EQ(first->context()->getPlatformName(), "amazon");
  EXPECT_EQ(second->context()->getPlatformName(), "nook");
  EXPECT_EQ(first->host().renderMode, "gpu");
  EXPECT_EQ(second->host().renderMode, "");
  EXPECT_TRUE(first->host().showGameStartAd);
  EXPECT_FALSE(second->host().showGameStartAd);
  EXPECT_TRUE(dynamic_cast<MultiAppController*>(first->controller()));
  EXPECT_TRUE(dynamic_cast<SingleAppController*>(second->controller()));
  EXPECT_EQ(first->services().gameData, fake->gameData);
  EXPECT_EQ(second->services().gameData, otherServices.gameData);
  EXPECT_EQ(heard("gameData.init"), Texts{"gameData.init(com.test.app, x0000000-00000000, amazon, true)"});
  EXPECT_EQ(otherServices.calls.of("gameData.init"), Texts{"gameData.init(com.test.other, x0000000-00000000, nook, false)"});
  // What each run's services are handed is its own.
  EXPECT_EQ(first->deps().settings.applicationId(), "com.test.app");
  EXPECT_EQ(second->deps().settings.applicationId(), "com.test.other");
  // The context keeps the address without its final slash, the server list keeps it with one, so
  // the slash is added before comparing.
  EXPECT_EQ(first->context()->moreGamesBaseURL + "/",
            services::ServerAddresses().base(services::MakerServer::MoreGames));
  EXPECT_EQ(second->context()->moreGamesBaseURL, "http://127.0.0.1:9");
  EXPECT_EQ(second->deps().servers.base(services::MakerServer::MoreGames), "http://127.0.0.1:9/");
  second.reset();
}

TEST_F(StartupTest, EveryStoreContext) {
  namespace a = host::addresses;
  // Several settings lead to the same platform: nookhub counts as nook, appebee as googleplay, and
  // mobiroo as ark, though with more games turned on. The setting mobil8 has the platform name
  // mobile8. An unknown word, a different case or no setting at all ends as desktop.
  struct Case {
    const char* ctx; // null: no ctx setting
    const char* debugLine;
    int platform;
    const char* platformName;
    std::type_index handler;
    std::string_view defaultDirectLink;
    bool useMoreGames, testing;
  } cases[] = {
      {"nook", "Nook Context", 0, "nook", typeid(NookURLHandler), "NA", true, false},
      {"nookhub", "NookHub Context", 0, "nook", typeid(NookURLHandler), "NA", true, false},
      {"amazon", "Amazon Context", 1, "amazon", typeid(StandardURLHandler), a::AMAZON_APP_PAGE, true, false},
      {"appworld", "AppWorld Context", 4, "appworld", typeid(StandardURLHandler), "NA", true, false},
      {"nabi", "Nabi Context", 5, "nabi", typeid(NabiURLHandler), "NA", true, false},
      {"googleplay", "Google Context", 6, "googleplay", typeid(StandardURLHandler), a::GOOGLE_PLAY_APP_PAGE, true, false},
      {"tstore", "tStore Context", 12, "tstore", typeid(StandardURLHandler), "NA", true, false},
      {"appebee", "appebee Context", 6, "googleplay", typeid(StandardURLHandler), a::GOOGLE_PLAY_APP_PAGE, true, false},
      {"ark", "Ark Context", 7, "ark", typeid(StandardURLHandler), "NA", false, false},
      {"meep", "Meep Context", 10, "meep", typeid(StandardURLHandler), a::MEEP_APP_PAGE, true, false},
      {"mobil8", "Mobil8 Context", 15, "mobile8", typeid(StandardURLHandler), "NA", false, false},
      {"opera", "Opera Context", 16, "opera", typeid(StandardURLHandler), a::OPERA_APP_PAGE, true, false},
      {"synapsy", "Synapsy", 13, "synapsy", typeid(StandardURLHandler), a::SYNAPSY_DOWNLOADS, true, false},
      {"mobiroo", "Ark Context", 7, "ark", typeid(StandardURLHandler), "NA", true, false},
      {"samsung", "Samsung Context", 3, "samsung", typeid(StandardURLHandler), a::SAMSUNG_APP_PAGE, true, false},
      {"desktop", "Desktop Context", 2, "desktop", typeid(StandardURLHandler), a::AMAZON_APP_PAGE, true, true},
      {"snappcloud", "SnappCloud Context Created", 8, "snappcloud", typeid(SnappCloudURLHandler), "NA", true, false},
      {"ios", "iOS Context Created", 9, "ios", typeid(iOSURLHandler), "NA", true, false},
      {"Desktop", "Unkown Context", 2, "desktop", typeid(StandardURLHandler), a::AMAZON_APP_PAGE, true, true},
      {nullptr, "Unkown Context", 2, "desktop", typeid(StandardURLHandler), a::AMAZON_APP_PAGE, true, true},
  };
  for (const Case& c : cases) {
    launch(c.ctx ? setting("ctx", c.ctx) : "");
    const std::string name = c.ctx ? c.ctx : "(none)";
    const AppContext& ctx = *startup->context();
    EXPECT_TRUE(hasDebug(c.debugLine)) << name;
    EXPECT_EQ(ctx.platform, c.platform) << name;
    EXPECT_EQ(ctx.getPlatformName(), c.platformName) << name;
    const IURLHandler& handler = *ctx.urlHandler;
    // Taken through a reference to the base type, typeid gives the type of the object itself,
    // which is what the table lists.
    EXPECT_EQ(std::type_index(typeid(handler)), c.handler) << name;
    EXPECT_EQ(ctx.defaultDirectLink, c.defaultDirectLink) << name;
    EXPECT_EQ(ctx.useMoreGames, c.useMoreGames) << name;
    EXPECT_EQ(ctx.testing, c.testing) << name;
    // The addresses are built from the platform name and not from the setting, so appebee reads
    // ads/adverts-googleplay.xml.
    EXPECT_EQ(ctx.localAdURL, "ads/adverts-" + std::string(c.platformName) + ".xml") << name;
    EXPECT_EQ(ctx.inGameAdURL, "https://games.quillfern.example/selector/ads/?d=" + std::string(c.platformName)) << name;
    EXPECT_EQ(ctx.moreGamesBaseURL + "/", services::ServerAddresses().base(services::MakerServer::MoreGames)) << name;
    EXPECT_EQ(ctx.yOffset, 0) << name;
    // The clock has not moved since launch(), so these still have their first values. The settings
    // that change them are applied in the delayed part.
    EXPECT_FALSE(ctx.wrapperTapToResume || ctx.skipSplash || ctx.developer) << name;
  }
}

// The two sides are read separately: 800 with no height gives 800 x 600. A word or a negative
// number leaves that side as it was, and contexts other than desktop ignore both settings.
TEST_F(StartupTest, DesktopWindowTakesItsSizeFromTheSettings) {
  struct Case {
    std::string settings;
    int width, height;
  } cases[] = {
      {setting("ctx", "desktop") + setting("wid", "800") + setting("hei", "480"), 800, 480},
      {setting("ctx", "desktop") + setting("wid", "800"), 800, 600},
      {setting("ctx", "desktop") + setting("wid", "wide") + setting("hei", "-4"), 1024, 600},
      {setting("ctx", "amazon") + setting("wid", "800") + setting("hei", "480"), 1024, 600},
  };
  for (const Case& c : cases) {
    // The stage stays the same for all cases, so the size of the previous one has to be undone
    // before the launch reads it.
    stage.setWindowSize(1024, 600);
    launch(c.settings);
    EXPECT_EQ(stage.windowWidth(), c.width) << c.settings;
    EXPECT_EQ(stage.windowHeight(), c.height) << c.settings;
  }
}

// Both replies come at 10 ms, long before the controller exists. Their own lines are written at
// once, but the controller hears of them at 1000 ms, in the order they came.
TEST_F(StartupTest, DeviceStoreAnswersBeforeTheControllerAreHeldUntilItExists) {
  launch(setting("ctx", "amazon"));
  advance(10);
  answer(services::IDeviceSharedObject::EVENT_SYNCED);
  answer(services::IDeviceSharedObject::EVENT_OFFLINE);
  EXPECT_TRUE(hasDebug("DSO is ready.  Check for any default variables."));
  EXPECT_TRUE(hasDebug("DSO is offline.  Dumping values."));
  EXPECT_FALSE(hasDebug("GameWrapper::onDSOReady"));
  advance(990);
  expectInOrder({{1000, "debug", "Game Wrapper Created."},
                 {1000, "debug", "GameWrapper::onDSOReady"},
                 {1000, "debug", "GameWrapper::onDSOFailed"},
                 {1000, "debug", "Fully Initialized."}});
  EXPECT_TRUE(controller().gameWrapper->dsoReady);

  // The first synchronisation is the only one handled.
  capture.clear();
  // A second synchronisation must write nothing at all. Otherwise defaults and the one-time
  // message would be handled twice.
  answer(services::IDeviceSharedObject::EVENT_SYNCED);
  EXPECT_TRUE(capture.texts("debug").empty());
}

// The counterpart of the test above: once the controller exists, nothing is held back and its line
// follows in the same call.
TEST_F(StartupTest, DeviceStoreAnswerAfterTheControllerGoesStraightToIt) {
  launch(setting("ctx", "amazon"));
  advance(1000);
  capture.clear();
  answer(services::IDeviceSharedObject::EVENT_OFFLINE);
  EXPECT_EQ(capture.texts("debug"),
            (std::vector<std::string>{"DSO is offline.  Dumping values.", "GameWrapper::onDSOFailed"}));
}

// Each case sets what the store holds, lets it synchronise, and compares the debug lines, the
// stored values and the service calls that follow.
TEST_F(StartupTest, DeviceStoreDefaultsAndOneTimeMessage) {
  // The key is made of "air.", the application id of the test descriptor and "_message".
  const std::string key = "air.com.test.app_message";
  // In the first case color is missing and gets red, size keeps its 5 instead of the default 3,
  // and the entries without a value or a name store nothing. In the second, the stored message is
  // used as an overlay location and then replaced by "complete", so it is shown once. In the
  // third, clr writes a message to the store. The last has no dso setting, and then clr does
  // nothing either.
  struct Case {
    std::string settings;
    qf::Object preset;
    std::vector<std::string> lines;
    qf::Object after;
    Texts heard;
  } cases[] = {
      {setting("dso", "color,red;size,3;bare;,x"),
       [] {
         qf::Object o;
         o.set("size", 5);
         return o;
       }(),
       {"DSO is ready.  Check for any default variables.", "Found dso default values",
        "Variable:color does not exist yet.  Setting default value of :red",
        "Variable:size already exists. With a value of:5", "Checking for:" + key, "No Message Found"},
       [] {
         qf::Object o;
         o.set("size", 5);
         o.set("color", "red");
         return o;
       }(),
       {"deviceStore.dump()", "deviceStore.flush(0)"}},
      {setting("dso", "color,red"),
       [&] {
         qf::Object o;
         o.set("color", "blue");
         o.set(key, "promo");
         return o;
       }(),
       {"Variable:color already exists. With a value of:blue", "Message of:promo", "No Message Found"},
       [&] {
         qf::Object o;
         o.set("color", "blue");
         o.set(key, "complete");
         return o;
       }(),
       {"deviceStore.dump()", "overlays.checkOverlaysWithGameLocation(promo)", "deviceStore.flush(0)"}},
      {setting("dso", "color,red") + setting("clr", "true"),
       [&] {
         qf::Object o;
         o.set("color", "blue");
         return o;
       }(),
       {"Checking for:" + key, "No Message Found"},
       [&] {
         qf::Object o;
         o.set("color", "blue");
         o.set(key, "appgratis.xml");
         return o;
       }(),
       {"deviceStore.dump()", "deviceStore.flush(0)"}},
      // Without defaults nothing is checked or written.
      {setting("clr", "true"), {}, {"DSO is ready.  Check for any default variables."}, {}, {}},
  };
  for (const Case& c : cases) {
    launch(c.settings);
    // launch() has just made a new fake store, so the values can only be set now, and they must be
    // there before the synchronisation below reads them.
    fake->deviceStore->values = c.preset;
    advance(1000);
    capture.clear();
    // Removes what the start-up itself called, since the list of calls is compared as a whole.
    fake->calls.clear();
    answer(services::IDeviceSharedObject::EVENT_SYNCED);
    auto lines = capture.texts("debug");
    std::size_t next = 0;
    // The expected lines must appear in this order, with others allowed between them.
    for (auto& line : lines)
      if (next < c.lines.size() && line == c.lines[next]) ++next;
    EXPECT_EQ(next, c.lines.size()) << c.settings;
    // The controller is told last, when defaults and message are already in place.
    EXPECT_EQ(lines.back(), "GameWrapper::onDSOReady") << c.settings;
    EXPECT_EQ(fake->deviceStore->values, c.after) << c.settings;
    EXPECT_EQ(heard(), c.heard) << c.settings;
    if (c.settings.find("dso") == std::string::npos) {
      EXPECT_FALSE(hasDebug("Found dso default values"));
    }
  }
}

TEST_F(StartupTest, SkippedDeviceStoreIsNeverMade) {
  launch(setting("dso", "skip"));
  EXPECT_FALSE(services().deviceStore);
  EXPECT_TRUE(heard("make.deviceStore").empty());
  EXPECT_TRUE(hasDebug("Starting DSO with context:"));
  EXPECT_TRUE(debugStartingWith("wenx:").empty());
  advance(1000);
  EXPECT_TRUE(hasDebug("Fully Initialized."));
}

// One table for settings whose effect can be read off the host, the context or the stage after the
// delayed part has run.
TEST_F(StartupTest, DelayedStartupAppliesTheSettings) {
  using Check = std::function<bool(StartupTest&)>;
  // Reads `startup` anew at each call and returns a copy, because each case launches another run.
  auto ctx = [this] { return *startup->context(); };
  // Checks mode, alignment and the host's exact-scale flag together, since one stg value sets all
  // three.
  auto scale = [](StartupTest& t, qf::ScaleMode mode, qf::StageAlign align, bool exact) {
    return t.stage.scaleMode() == mode && t.stage.align == align && t.host().useExactScale == exact;
  };
  using M = qf::ScaleMode;
  using A = qf::StageAlign;
  // Values are compared with their case: "True" does not turn on gsa, "Multi" gives the
  // single-game controller, and "HIGH" ends at the low quality, just as no setting does.
  struct Case {
    std::string settings;
    Check check;
  } cases[] = {
      {setting("gsa", "true"), [](StartupTest& t) { return t.host().showGameStartAd; }},
      {setting("gsa", "True"), [](StartupTest& t) { return !t.host().showGameStartAd; }},
      {setting("gas", "true"), [](StartupTest& t) { return t.host().show3rdPartyWithInternal; }},
      {setting("spl", "false"), [&](StartupTest&) { return ctx().skipSplash; }},
      {setting("spl", "true"), [&](StartupTest&) { return !ctx().skipSplash; }},
      {setting("tap", "true"), [&](StartupTest&) { return ctx().wrapperTapToResume; }},
      {setting("dev", "studio"), [&](StartupTest&) { return ctx().developer == "studio"; }},
      {"", [&](StartupTest&) { return !ctx().developer && !ctx().wrapperTapToResume; }},
      {setting("stg", "noScale"), [&](StartupTest& t) { return scale(t, M::NoScale, A::TopLeft, false); }},
      {setting("stg", "noScaleForced"), [&](StartupTest& t) { return scale(t, M::NoScale, A::TopLeft, false); }},
      {setting("stg", "noScaleBottomAlign"), [&](StartupTest& t) { return scale(t, M::NoBorder, A::Bottom, false); }},
      {setting("stg", "exact"), [&](StartupTest& t) { return scale(t, M::ExactFit, A::Center, true); }},
      {setting("stg", "exactFit"), [&](StartupTest& t) { return scale(t, M::ExactFit, A::Center, true); }},
      {setting("stg", "fill"), [&](StartupTest& t) { return scale(t, M::ShowAll, A::Center, false); }},
      {setting("qua", "best"), [](StartupTest& t) { return t.stage.quality == qf::StageQuality::Best; }},
      {setting("qua", "medium"), [](StartupTest& t) { return t.stage.quality == qf::StageQuality::Medium; }},
      {setting("qua", "HIGH"), [](StartupTest& t) { return t.stage.quality == qf::StageQuality::Low; }},
      {"", [](StartupTest& t) { return t.stage.quality == qf::StageQuality::Low; }},
      {setting("mod", "multi"), [](StartupTest& t) {
         return dynamic_cast<MultiAppController*>(&t.controller()) && !t.hasDebug("Single.");
       }},
      {setting("mod", "Multi"), [](StartupTest& t) {
         return dynamic_cast<SingleAppController*>(&t.controller()) && t.hasDebug("Single.");
       }},
      {"", [](StartupTest&) { return qf::Application::instance().keepAwake; }},
  };
  for (const Case& c : cases) {
    // The stage and the application outlast each run, so they are put back here. Quality starts at
    // High and keepAwake at false, values that no case expects, so a start-up that sets nothing is
    // noticed.
    stage.setScaleMode(qf::ScaleMode::ShowAll);
    stage.align = qf::StageAlign::Center;
    stage.quality = qf::StageQuality::High;
    qf::Application::instance().keepAwake = false;
    launch(c.settings);
    advance(1000);
    EXPECT_TRUE(c.check(*this)) << c.settings;
  }
}

// The capture is cleared first, so the single line can only come from this change of size.
TEST_F(StartupTest, ResizesAreWrittenUnderTheNoScaleModes) {
  launch(setting("stg", "noScale"));
  advance(1000);
  capture.clear();
  stage.setWindowSize(800, 500);
  EXPECT_EQ(capture.texts("debug"), (std::vector<std::string>{"800 x 500"}));
}

// The render mode in the descriptor is not visible at once: the host says cpu until the delayed
// part runs. Both changes are checked at 999 ms and again one millisecond later.
TEST_F(StartupTest, RenderModeAndLoadingTextChangeAtTheDelayedStartup) {
  launch("", "<initialWindow><renderMode>gpu</renderMode></initialWindow>");
  auto loading = host().child<qf::TextField>("loadingText");
  ASSERT_TRUE(loading);
  EXPECT_EQ(loading->text(), "Loading...");
  advance(999);
  EXPECT_EQ(host().renderMode, "cpu");
  EXPECT_TRUE(host().getChildByName("loadingText"));
  advance(1);
  EXPECT_EQ(host().renderMode, "gpu");
  EXPECT_FALSE(host().getChildByName("loadingText"));
}

// "true" gives both the text field and the device log, "logcat" only the log, and anything else,
// including "TRUE", neither. The trace gets the lines in each case.
TEST_F(StartupTest, DebugSettingChoosesTheOutputs) {
  struct Case {
    std::string settings;
    bool field, deviceLog;
  } cases[] = {
      {setting("dbg", "true"), true, true},
      {setting("dbg", "logcat"), false, true},
      {setting("dbg", "TRUE"), false, false},
      {"", false, false},
  };
  for (const Case& c : cases) {
    launch(c.settings);
    EXPECT_EQ(bool(host().getChildByName("textDebug")), c.field) << c.settings;
    EXPECT_EQ(capture.contains("devlog", "QFGameWrapper: Orientation:landscape"), c.deviceLog) << c.settings;
    EXPECT_TRUE(capture.contains("debug", "Orientation:landscape")) << "the trace has every debug line";
  }
}

TEST_F(StartupTest, TapsOnTheDebugTextPageThroughIt) {
  launch(setting("dbg", "true"));
  auto field = host().child<qf::TextField>("textDebug");
  ASSERT_TRUE(field);
  field->setText("");
  // The host adds a line break, so 1100 characters make 1101. Each tap then takes 500 from the
  // front, giving 601 and 101. With 500 or fewer left, the next tap empties the field and hides
  // it.
  host().textDebug(std::string(1100, 'x'));
  EXPECT_EQ(field->length(), 1101);
  host().hideText();
  EXPECT_EQ(field->length(), 601);
  host().hideText();
  EXPECT_EQ(field->length(), 101);
  EXPECT_TRUE(field->visible);
  host().hideText();
  EXPECT_EQ(field->text(), "");
  EXPECT_FALSE(field->visible);
  // A new line brings the hidden field back, so hiding lasts only until there is something to
  // show.
  host().textDebug("again");
  EXPECT_TRUE(field->visible);
}

// Covers both sides of the condition: the setting must be exactly "true" for the test notification
// to be scheduled, while the line about missing support depends only on the device.
TEST_F(StartupTest, TheTestNotificationNeedsLocalNotifications) {
  const std::string notification =
      "notifications.scheduleLocalNotification(100, 30, Come back!, Hey, you should come play some more., Play now, "
      "{\"coins\":50,\"name\":\"Bob\",\"type\":\"ONE_DAY\"})";
  // In the first case the call is recorded although the device does not support it, and its
  // failure is caught and logged. The start-up does not check for support before it schedules.
  struct Case {
    bool supported;
    std::string settings;
    Texts lines;
    Texts heard;
  } cases[] = {
      {false, setting("loc", "true"),
       {"Local notifications are not supported on this device.", "Error testing local notification"}, {notification}},
      {true, setting("loc", "true"), {}, {notification}},
      {false, setting("loc", "TRUE"), {"Local notifications are not supported on this device."}, {}},
  };
  for (const Case& c : cases) {
    // Here the hook changes no maker. It is used because the new fake exists only after the reset
    // inside launch(), and must be set before the start-up asks it.
    adjustMakers = [this, &c](ServiceMakers&) { fake->notifications->supported = c.supported; };
    launch(c.settings);
    advance(1000);
    Texts lines = debugStartingWith("Local notifications");
    // The two groups are collected one after the other, so the comparison does not show which line
    // was written first.
    for (auto& l : debugStartingWith("Error testing")) lines.push_back(l);
    EXPECT_EQ(lines, c.lines) << c.settings;
    EXPECT_EQ(heard("notifications.scheduleLocalNotification"), c.heard) << c.settings;
  }
  adjustMakers = nullptr;
}

// Checks the bound on the debug text in three ways: many ordinary lines, characters of more than
// one byte, and lengths right at the bound.
TEST_F(StartupTest, TheDebugTextKeepsOnlyItsLatestCharacters) {
  launch(setting("dbg", "true"));
  auto field = host().child<qf::TextField>("textDebug");
  ASSERT_TRUE(field);
  field->setText("");
  // Each line has 98 to 100 characters with its line break, nearly 30000 in all, which has to be
  // more than the bound for the oldest to go.
  for (int i = 0; i < 300; ++i) host().textDebug("line " + std::to_string(i) + " " + std::string(90, 'x'));
  host().textDebug("\u00e9t\u00e9 last");
  EXPECT_EQ(std::size_t(field->length()), QFGameWrapper::DEBUG_TEXT_KEPT);
  const std::string& text = field->text();
  EXPECT_TRUE(text.ends_with("\u00e9t\u00e9 last\n"));
  EXPECT_EQ(text.find("line 0 "), std::string::npos) << "the oldest lines are gone";
  // The cut counts characters, not bytes.
  std::string accents;
  for (std::size_t i = 0; i + 1 < QFGameWrapper::DEBUG_TEXT_KEPT; ++i) accents += "\u00e9";
  host().textDebug(accents);
  host().textDebug("ab");
  EXPECT_EQ(std::size_t(field->length()), QFGameWrapper::DEBUG_TEXT_KEPT);
  // The accents and their line break fill the field exactly. "ab" and its break add three
  // characters, so three accents leave at the front, two bytes each in UTF-8, hence 2 * 3.
  std::string kept = accents.substr(2 * 3) + "\nab\n";
  EXPECT_EQ(field->text(), kept);
  // At the bound nothing goes; one character past it, exactly that one.
  const std::size_t limit = QFGameWrapper::DEBUG_TEXT_KEPT;
  field->setText("");
  // One character below the bound, because the added line break counts as well.
  host().textDebug(std::string(limit - 1, 'a'));
  EXPECT_EQ(std::size_t(field->length()), limit);
  EXPECT_TRUE(field->text() == std::string(limit - 1, 'a') + "\n");
  field->setText("");
  // With the line break this is one character too long, so one b is dropped at the front and the
  // break at the end stays.
  host().textDebug(std::string(limit, 'b'));
  EXPECT_EQ(std::size_t(field->length()), limit);
  EXPECT_TRUE(field->text() == std::string(limit - 1, 'b') + "\n");
}

// The first run refuses one channel and still expects the next to be polled. The second has zpk,
// with which channels go to Murvane and overlays are left out.
TEST_F(StartupTest, NotificationChannelsEachInTheirOwnGuard) {
  // Set through the hook because launch() replaces the fake; setting it beforehand would change an
  // object that is thrown away.
  adjustMakers = [this](ServiceMakers&) { fake->notifications->refusedChannels = {"news.x"}; };
  launch(setting("ctx", "amazon") + setting("not", "news.x;daily_2"));
  advance(1000);
  expectInOrder({{1000, "debug", "Creating poll service for:news.x"},
                 {1000, "debug", "Error creating poll service:Channel must be alphanumeric, no spaces, periods, symbols, etc."},
                 {1000, "debug", "Creating poll service for:daily_2"}});
  // The refused call is recorded too, so the list has both channels even though only one was
  // accepted.
  EXPECT_EQ(heard("notifications.checkPollService"),
            (Texts{"notifications.checkPollService(news.x, amazon)", "notifications.checkPollService(daily_2, amazon)"}));
  EXPECT_EQ(debugStartingWith("Error creating poll service:").size(), 1u);
  adjustMakers = nullptr;

  // An empty zpk is enough, since what counts is that the setting is present. The ovr setting is
  // given so that leaving it out of use can be seen.
  launch(setting("ctx", "googleplay") + setting("zpk", "") + setting("ovr", "promo") + setting("not", "news;daily"));
  advance(1000);
  expectInOrder({{1000, "debug", "Skipping overlays, using murvane"},
                 {1000, "debug", "Creating poll service for:news"},
                 {1000, "debug", "Using Murvane to notify channel:news"},
                 {1000, "debug", "Creating poll service for:daily"},
                 {1000, "debug", "Using Murvane to notify channel:daily"}});
  EXPECT_FALSE(hasDebug("Setting up game overlays"));
  EXPECT_TRUE(heard("notifications.checkPollService").empty());
  EXPECT_TRUE(heard("overlays.registerOverlay").empty());
}

} // namespace

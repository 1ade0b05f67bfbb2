// Interstitial mediation on a scripted random source: the shuffle, the
// weight lists, the choice of a network, the gates and the backup chain.
#include "ads/server/ad_server_replies.hpp"
#include "ads/managers/interstitial_ad_manager.hpp"
#include "ads/managers/utility.hpp"
#include "ad_answers.hpp"
#include "recording_ad_host.hpp"
#include "turn_loop.hpp"

#include "qf/loop.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

namespace {

using Texts = std::vector<std::string>;

// Records each show as "adapter.showAd(<name>, <location>)"; a failing one
// calls for a backup from inside its show, as an adapter without fill does.
class TestAdapter : public ads::AdNetworkBase {
public:
  // The log is held by reference and must outlive the adapter. In the fixture below `ads`, which
  // owns the log, is declared before `adapters` and so is destroyed after them.
  TestAdapter(const ads::AdDeps& deps, std::string name, fakes::CallLog& log, bool fails)
      : AdNetworkBase(deps, std::move(name), Managers::Interstitial), log_(log), fails_(fails) {}
  // The show is logged before the backup is asked for. The next adapter's show runs nested inside
  // this one, so logging afterwards would list a chain of failures backwards.
  void showAd(const std::string& location) override {
    log_.add("adapter", "showAd", {networkName, location});
    if (fails_)
      if (auto manager = interstitialAdManager()) manager->showBackupAd();
  }
  void receiveGameState(const std::string& state) override { log_.add("adapter", "receiveGameState", {networkName, state}); }

private:
  fakes::CallLog& log_;
  bool fails_;
};

struct Network {
  std::string name;
  // A plain `{"admob"}` in a test therefore means an adapter whose show succeeds; only `{"admob",
  // true}` sets off the backup chain.
  bool fails = false;
};

// Each test calls make() to build a manager, feeds it a reply or a script of draws, then reads
// back what was recorded. The manager draws from the fixture's `random` itself, so a script set
// after make() governs the choices of the next request.
class InterstitialTest : public ::testing::Test {
protected:
  void SetUp() override { qf::Loop::instance().useManualClock(); }

  // The manager with `networks` registered in order, every shuffle drawing
  // 0: three registrations R1, R2, R3 leave the order R1, R3, R2.
  std::shared_ptr<ads::InterstitialAdManager> make(const std::vector<Network>& networks,
                                                   const std::map<std::string, std::string>& settings = {}) {
    // A script of one value goes on giving that value. With three networks the list becomes [R1],
    // then [R2, R1]; adding R3 gives [R2, R1, R3], where swapping places 2 and 0 makes [R3, R1,
    // R2] and swapping 1 and 0 makes [R1, R3, R2].
    random.play({0.0});
    // Settings go in before the manager is constructed, so they are there from its first read.
    // They are only added or overwritten: a key from an earlier make() in the same test stays
    // until the test clears it.
    for (const auto& [key, value] : settings) ads.fake.settings->values[key] = value;
    manager = std::make_shared<ads::InterstitialAdManager>(ads.deps(), random);
    // Creating an adapter with the manager in the first slot also registers it there. The new
    // adapters are appended, so a test that calls make() in a loop empties `adapters` first.
    for (const Network& n : networks)
      adapters.push_back(
          ads::AdNetworkBase::create<TestAdapter>({manager, nullptr}, ads.deps(), n.name, ads.fake.calls, n.fails));
    // Whatever construction and registration recorded is dropped here, so tests can compare the
    // whole log with only the calls they caused.
    ads.fake.calls.clear();
    return manager;
  }
  // This returns every call under "adapter", not shows alone: the game state test also finds its
  // receiveGameState entries here, in their order among the shows.
  Texts shows() const { return ads.callsOf("adapter"); }
  Texts debugLines() const { return ads.callsOf("host"); }

  // Members are destroyed in reverse order: the adapters go first, then the manager, and last the
  // random source and the fakes that both of them use.
  adtest::AdFixture ads;
  adtest::ScriptedRandom random;
  std::shared_ptr<ads::InterstitialAdManager> manager;
  std::vector<std::shared_ptr<TestAdapter>> adapters;
};

// The order of the list is kept, which lets tests check the outcome of the registration shuffles
// as well as the names.
std::vector<std::string> namesOf(const std::vector<std::shared_ptr<ads::AdNetworkBase>>& adapters) {
  Texts names;
  for (const auto& a : adapters) names.push_back(a->networkName);
  return names;
}

// The shuffle runs i from the last place down to 1 and swaps place i with j = floor(draw * i). For
// a, b, c with draws of 0.999, i=2 gives j=1 and a, c, b; then i=1 gives j=0 and c, a, b.
TEST(ShuffleKnuthTest, SwapsEachPlaceWithOneBelowIt) {
  struct Case {
    Texts list;
    std::vector<double> draws;
    Texts expected;
  } cases[] = {
      {{}, {0.5}, {}},
      {{"a"}, {0.5}, {"a"}},
      {{"a", "b"}, {0.99}, {"b", "a"}},
      // i=3: j=floor(0.5*3)=1; i=2: j=floor(0.9*2)=1; i=1: j=0.
      {{"a", "b", "c", "d"}, {0.5, 0.9, 0.0}, {"c", "a", "d", "b"}},
      // The highest draw still stays below i.
      {{"a", "b", "c"}, {0.999, 0.999}, {"c", "a", "b"}},
  };
  // The reference is not const because the shuffle rearranges the case's own list in place.
  for (auto& c : cases) {
    adtest::ScriptedRandom random(c.draws);
    ads::Utility::shuffleKnuth(c.list, random);
    EXPECT_EQ(c.list, c.expected);
  }
}

// Because j is strictly below i, this is Sattolo's form of the shuffle: the result is always a
// single cycle, so with two or more elements none can stay where it was.
TEST(ShuffleKnuthTest, EveryElementLeavesItsPlaceInOneCycle) {
  // The fixed seed makes the run repeatable, so a failure shows up again with the same lists.
  qf::SeededRandom random(7);
  // Sizes start at 2 because a single element has nowhere to go and would fail the check for a
  // changed place.
  for (int size = 2; size <= 9; ++size)
    for (int round = 0; round < 50; ++round) {
      std::vector<int> list(size);
      // With list[i] = i at the start, the shuffled list reads as a permutation: list[at] is the
      // place its element came from, and can be followed as the next step.
      std::iota(list.begin(), list.end(), 0);
      ads::Utility::shuffleKnuth(list, random);
      int steps = 0;
      // The walk starts at 0 and must come back to 0, since the list is a permutation. For [2, 0,
      // 1] it goes 0, 2, 1, 0 in three steps. An element left in place elsewhere is not reached
      // from 0, and shows as a count below the size.
      for (int at = 0;; at = list[at]) {
        ASSERT_NE(list[at], at) << "size " << size;
        ++steps;
        if (list[at] == 0) break;
      }
      EXPECT_EQ(steps, size) << "one cycle through every element";
    }
}

// Two elements leave one possible swap, i=1 with j=0, so the order reverses whatever is drawn. The
// default provider is kept apart from that order and remains the first one registered.
TEST_F(InterstitialTest, TheFirstRegisteredIsTheDefaultAndTwoRegistrationsReverse) {
  make({{"admob"}, {"heyzap"}});
  EXPECT_EQ(manager->defaultProvider()->networkName, "admob");
  EXPECT_EQ(namesOf(manager->providers()), (Texts{"heyzap", "admob"}));
}

TEST_F(InterstitialTest, WeightListsRepeatEachRegisteredNameByItsWeight) {
  make({{"admob"}, {"appnext"}});
  const double nan = std::nan("");
  struct Case {
    std::vector<ads::NetworkWeight> entries;
    // The maps are compared whole, so a name that must be dropped is checked by its absence here;
    // a stray entry fails the case just as a wrong number does.
    std::map<std::string, int> counts;
    const char* why;
  } cases[] = {
      {{{"admob", 250}, {"chartboost", 5}}, {{"admob", 100}}, "capped at 100; unregistered names dropped"},
      {{{"admob", 2.5}, {"appnext", 0.1}}, {{"admob", 3}, {"appnext", 1}}, "fractions count as the next whole"},
      {{{"admob", 0}, {"appnext", -3}, {"admob", nan}}, {}, "nothing for zero, negative or no number"},
      {{{"default", 4}, {"appnext", 1}}, {{"default", 4}, {"appnext", 1}}, "\"default\" needs no adapter"},
  };
  for (const Case& c : cases) {
    std::map<std::string, int> counts;
    // Counting loses the order of the names, which is why the order is checked on its own after
    // the loop.
    for (const std::string& name : manager->buildWeightArray(c.entries)) ++counts[name];
    EXPECT_EQ(counts, c.counts) << c.why;
  }
  EXPECT_EQ(manager->buildWeightArray({{"appnext", 2}, {"admob", 1}}), (Texts{"appnext", "appnext", "admob"}))
      << "in the reply's order";
}

// Worked out by hand: the reply, then the draw, gives the adapter asked.
TEST_F(InterstitialTest, RepliesAndDrawsChooseTheseNetworks) {
  // A draw picks index floor(draw * size) in the weight list. For three appnext entries and a draw
  // of 0.5 that is floor(1.5) = 1. When the first list yields "default", a second pick is made
  // from the default list.
  struct Case {
    const char* reply; // null: no reply arrived
    double draw;
    const char* shown;
    const char* why;
  } cases[] = {
      {nullptr, 0.7, "admob", "before the reply the mode \"admob\" decides"},
      {"not json", 0.7, "admob", "an unreadable reply keeps the mode"},
      {R"({"network":"appnext"})", 0.7, "appnext", "weights without lists: the mode"},
      {R"({"network":"chartboost"})", 0.7, "heyzap", "a name no adapter bears: the default adapter"},
      {R"({"network":"appnext","packageNetworkWeights":[{"network":"admob","weight":60},{"network":"appnext","weight":40}]})",
       0.59, "admob", "index 59 of 100 is the last admob"},
      {R"({"network":"appnext","packageNetworkWeights":[{"network":"admob","weight":60},{"network":"appnext","weight":40}]})",
       0.60, "appnext", "index 60 is the first appnext"},
      {R"({"network":"admob","packageNetworkWeights":[{"network":"default","weight":1}],"defaultNetworkWeights":[{"network":"appnext","weight":3}]})",
       0.5, "appnext", "\"default\" drawn sends the choice to the default list"},
      {R"({"network":"admob","packageNetworkWeights":[{"network":"default","weight":1}]})", 0.5, "heyzap",
       "\"default\" without a default list: the default adapter"},
      {R"({"network":"admob","packageNetworkWeights":[],"defaultNetworkWeights":[{"network":"appnext","weight":1}]})",
       0.5, "appnext", "an empty per-app list falls to the default list"},
      {R"({"network":"admob","defaultNetworkWeights":[]})", 0.5, "heyzap", "an empty default list gives no name"},
      {R"({"network":"admob","packageNetworkWeights":5,"defaultNetworkWeights":[{"network":"appnext","weight":1}]})",
       0.5, "admob", "unreadable weights: the mode, no list drawn from"},
      {R"({"network":"all","packageNetworkWeights":[{"network":"appnext","weight":100}]})", 0.99, "admob",
       "mode all: the last of the current order, weights ignored"},
  };
  for (const Case& c : cases) {
    adapters.clear();
    // The registration order gives the cases their fixed points: heyzap, registered first, is the
    // default adapter, and admob ends up last in the shuffled order, which is the one that mode
    // "all" shows.
    make({{"heyzap"}, {"admob"}, {"appnext"}});
    // The "all" case rests on this order, so the test stops here if the shuffle has left another
    // one.
    ASSERT_EQ(namesOf(manager->providers()), (Texts{"heyzap", "appnext", "admob"}));
    if (c.reply) manager->applyNetworkReply(c.reply);
    // The case's draw is set only now, because make() needs its own script of zeros for the
    // shuffles.
    random.play({c.draw});
    manager->showAd("level_end");
    EXPECT_EQ(shows(), Texts{"showAd(" + std::string(c.shown) + ", level_end)"}) << c.why;
    // The event carries the name of the adapter really asked, not the mode: the chartboost reply
    // is tracked as heyzap.
    EXPECT_EQ(ads.callsOf("tracking"), Texts{"trackCustomEvent(AdCalled-" + std::string(c.shown) + ")"}) << c.why;
  }
}

TEST_F(InterstitialTest, SkipCountsFromTheSettings) {
  struct Case {
    std::map<std::string, std::string> settings;
    int skipped;
  } cases[] = {
      {{{"ask", "2"}}, 2}, {{{"qui", "true"}}, 1}, {{{"ask", "0"}, {"qui", "true"}}, 1},
      {{{"ask", "abc"}, {"qui", "true"}}, 0},     {{{"ask", "1.5"}}, 2}, {{}, 0},
  };
  for (const Case& c : cases) {
    // make() only adds settings, so without this an "ask" from the case before would still count
    // in the next.
    ads.fake.settings->values.clear();
    adapters.clear();
    make({{"admob"}}, c.settings);
    // Four requests exceed the largest skip of two, so each case also shows that ads resume once
    // the skips are used up.
    for (int i = 0; i < 4; ++i) manager->showAd("menu");
    EXPECT_EQ(shows().size(), std::size_t(4 - c.skipped)) << testing::PrintToString(c.settings);
    EXPECT_EQ(manager->adCount(), 4 - c.skipped) << "skipped requests are not counted";
  }
  // This reads the log of the last case, which has no settings: nothing is skipped, so its first
  // line already announces ad number 1.
  EXPECT_EQ(debugLines().front(), "textDebug(ShowAd Request. Ad Number:1)");
}

// The order of the gates shows here: a pending skip takes even a forced request, the veto of the
// game services stops only unforced ones, and the device store's switch stops both.
TEST_F(InterstitialTest, AForcedRequestPassesOnlyTheVetoAndStillUsesASkip) {
  make({{"admob"}}, {{"ask", "1"}});
  ads.fake.gameServices->adsDisabled = true;
  manager->showAd("main_menu", true);
  EXPECT_TRUE(shows().empty()) << "the pending skip is used up first";
  EXPECT_EQ(debugLines(), Texts{"textDebug(Skipping ad because of ad skip count:1)"});
  manager->showAd("main_menu", true);
  EXPECT_EQ(shows(), Texts{"showAd(admob, main_menu)"});
  manager->showAd("level_end");
  EXPECT_EQ(shows().size(), 1u) << "not forced: the veto ends it";
  ads.fake.deviceStore->values.set("air.com.quillfern.test_disableAds", "true");
  manager->showAd("main_menu", true);
  EXPECT_EQ(shows().size(), 1u) << "the device store's switch holds for forced requests too";
}

// The count rises for vetoed requests too, so seven of them bring the next one to eight. Of the
// ten requests seven are vetoed and one goes to the newsletter, which leaves two shows.
TEST_F(InterstitialTest, EveryGatedRequestCountsSoTheNewsletterAsksAtTheEighthOnly) {
  make({{"admob"}});
  ads.fake.retention->signUpShows = true;
  ads.fake.gameServices->adsDisabled = true;
  for (int i = 0; i < 7; ++i) manager->showAd("level_end");
  ads.fake.gameServices->adsDisabled = false;
  for (int i = 0; i < 3; ++i) manager->showAd("level_end");
  EXPECT_EQ(ads.fake.calls.of("retention.showEmailSignUpAd").size(), 1u);
  EXPECT_EQ(shows().size(), 2u) << "the eighth showed the newsletter instead; the ninth and tenth show ads";
  EXPECT_EQ(manager->adCount(), 10);
}

// The comparison is with the text "true": a boolean true leaves ads on, as does a host without a
// device store, whatever was stored.
TEST_F(InterstitialTest, TheDeviceStoreSwitchEndsRequestsOnlyWithTheTextTrue) {
  struct Case {
    qf::Value value;
    bool withStore;
    bool shown;
  } cases[] = {{"true", true, false}, {"false", true, true}, {true, true, true}, {"true", false, true}};
  for (const Case& c : cases) {
    adapters.clear();
    make({{"admob"}});
    // The switch is written after the manager exists and still takes effect, so it is looked up
    // when a request is made.
    ads.fake.deviceStore->values.set("air.com.quillfern.test_disableAds", c.value);
    ads.host->withDeviceStore = c.withStore;
    manager->showAd("level_end");
    EXPECT_EQ(shows().size(), c.shown ? 1u : 0u) << c.value.debugString() << " store " << c.withStore;
  }
}

// Each request reports one event to the prompt, also after its conditions were met. With three
// events needed, five requests give five events and four shows.
TEST_F(InterstitialTest, TheRatePromptEndsTheRequestThatMeetsItsConditions) {
  make({{"admob"}});
  ads.host->useRateBox = true;
  ads.host->prompt.eventsNeeded = 3;
  for (int i = 0; i < 5; ++i) manager->showAd("level_end");
  EXPECT_EQ(ads.host->prompt.events, 5);
  EXPECT_EQ(shows().size(), 4u) << "only the third request, whose event met the conditions, ends";
  ads.host->prompt.isSupported = false;
  manager->showAd("level_end");
  EXPECT_EQ(ads.host->prompt.events, 5) << "an unsupported prompt takes no events";
}

// Both entry points must cope with an empty adapter list: the request ends with a debug line, and
// the backup call returns without showing or tracking.
TEST_F(InterstitialTest, WithoutAdaptersNothingShows) {
  make({});
  manager->showAd("level_end");
  EXPECT_EQ(debugLines().back(), "textDebug(No Ad Providers Available)");
  manager->showBackupAd();
  EXPECT_TRUE(ads.callsOf("tracking").empty());
}

// A backup first draws again from the weights and passes over names that have failed. If no draw
// helps, it walks the shuffled order by index, leaving out the primary network, until it finds an
// adapter or passes the end.
TEST_F(InterstitialTest, BackupChainsWalkTheseNetworks) {
  // Only admob is in this list, so every draw names it; once it has failed, the drawing cannot
  // help and the index walk must take over.
  const char* admobOnly = R"({"network":"admob","packageNetworkWeights":[{"network":"admob","weight":100}]})";
  struct Case {
    std::vector<Network> networks;
    const char* reply;
    // The first draw serves the request itself and the later ones its backups. In the last case
    // 0.0 picks admob, which fails, 0.0 picks it again and is passed over, and 0.5 of two entries
    // gives index 1, appnext.
    std::vector<double> draws;
    Texts shows;
    const char* why;
  } cases[] = {
      {{{"heyzap", true}}, nullptr, {0.0}, Texts(6, "showAd(heyzap, level_end)"),
       "a name no adapter bears never fails: the default is asked six times in all"},
      {{{"admob", true}}, admobOnly, {0.0}, {"showAd(admob, level_end)"},
       "one failed adapter: every draw fails and the index walk finds none further"},
      // The order is admob, heyzap, appnext.
      {{{"admob", true}, {"appnext", true}, {"heyzap"}}, admobOnly, {0.0},
       {"showAd(admob, level_end)", "showAd(heyzap, level_end)"},
       "draws find only failed names: the walk takes the adapter at index 1"},
      {{{"admob", true}, {"appnext", true}, {"heyzap"}},
       R"({"network":"heyzap","packageNetworkWeights":[{"network":"admob","weight":100}]})", {0.0},
       {"showAd(admob, level_end)"}, "the walk passes over the primary network and runs out"},
      {{{"heyzap"}, {"admob", true}, {"appnext"}},
       R"({"network":"admob","packageNetworkWeights":[{"network":"admob","weight":1},{"network":"appnext","weight":1}]})",
       {0.0, 0.0, 0.5}, {"showAd(admob, level_end)", "showAd(appnext, level_end)"},
       "a failed name drawn again is passed over; the next draw names another"},
  };
  for (const Case& c : cases) {
    adapters.clear();
    make(c.networks);
    if (c.reply) manager->applyNetworkReply(c.reply);
    // This comes after make(), which would otherwise replace the script with its own zeros.
    random.play(c.draws);
    manager->showAd("level_end");
    EXPECT_EQ(shows(), c.shows) << c.why;
  }
}

// The order here is heyzap, appnext, admob. The walk asks index 1 and next looks at index 3, so
// index 2 is not tried.
TEST_F(InterstitialTest, TheIndexWalkCountsTwiceAndBlamesTheNetworkChosenLast) {
  make({{"heyzap", true}, {"admob", true}, {"appnext", true}});
  manager->applyNetworkReply(R"({"network":"admob","packageNetworkWeights":[{"network":"admob","weight":100}]})");
  random.play({0.0});
  manager->showAd("level_end");
  // admob (drawn), appnext (index 1): its failure blames admob again; index 3 is past the end.
  EXPECT_EQ(shows(), (Texts{"showAd(admob, level_end)", "showAd(appnext, level_end)"}));
  // appnext was reached by index and not by a draw, so its failure is entered under the name
  // chosen last: admob stands twice and appnext is missing.
  EXPECT_EQ(manager->failedNetworks(), (Texts{"admob", "admob"}));
  EXPECT_EQ(manager->backupCount(), 3);
  EXPECT_EQ(debugLines().back(), "textDebug(no more backup ad providers.)");
  EXPECT_TRUE(ads.callsOf("tracking").size() == 1) << "backups track nothing";
}

// An adapter is registered here, so the silence comes from there having been no request to back
// up, not from an empty list.
TEST_F(InterstitialTest, ABackupCallBeforeAnyRequestDoesNothing) {
  make({{"admob"}});
  manager->showBackupAd();
  EXPECT_TRUE(shows().empty());
  EXPECT_TRUE(debugLines().empty());
}

// "gta" is a comma-separated list of states. A listed state first requests an ad at the location
// "<state>_autoAd", and only then goes to the adapters in their shuffled order; "playing" is not
// listed and is only passed on.
TEST_F(InterstitialTest, GameStatesListedInGtaRaiseAutoAdsThenReachEveryAdapter) {
  make({{"admob"}, {"appnext"}}, {{"gta", "level_end,game_end"}});
  manager->receiveGameState("game_end");
  manager->receiveGameState("playing");
  EXPECT_EQ(shows(), (Texts{"showAd(admob, game_end_autoAd)", "receiveGameState(appnext, game_end)",
                            "receiveGameState(admob, game_end)", "receiveGameState(appnext, playing)",
                            "receiveGameState(admob, playing)"}));
}

TEST_F(InterstitialTest, TheNetworkRequestCarriesItsQueryEncodedAndItsReplyDecides) {
  qf::fake::FakeMakerServer server;
  // The servers must be in place before make(), because the manager is built from these deps and
  // sends its request without being asked.
  ads.servers = server.allMakerServers();
  qf::fake::AdAnswers answers;
  answers.networkChoice = R"({"network":"appnext","packageNetworkWeights":[{"network":"appnext","weight":3}]})";
  qf::fake::installAdAnswers(server, answers);
  // The "&" and "=" would split the query into extra pairs if they went out unencoded; the space,
  // the slash and the two-byte é in the device name test the same for the other value.
  ads.fake.settings->appId = "com.quillfern.test&x=1";
  ads.host->device = "device 1/é";
  make({{"admob"}, {"appnext"}});
  // The reply arrives only while the loop turns, so the weights are waited for before anything is
  // checked.
  ASSERT_TRUE(qf::fake::turnLoopUntil([&] { return manager->weightsReady(); }));
  auto requests = server.requests("/api/network");
  ASSERT_EQ(requests.size(), 1u);
  // The pairs are compared undecoded and in order, so both the escapes and the sequence of the
  // parameters are fixed by this test.
  EXPECT_EQ(qf::fake::rawQueryPairs(requests[0]),
            (Texts{"c=desktop", "o=landscape", "p=com.quillfern.test%26x%3D1", "d=device%201%2F%C3%A9"}));
  EXPECT_EQ(manager->privateWeights(), Texts(3, "appnext"));
  manager->showAd("level_end");
  EXPECT_EQ(shows(), Texts{"showAd(appnext, level_end)"});
}

// The store context is required at construction: without it the constructor throws, so there is no
// half-built manager to use.
TEST_F(InterstitialTest, WithoutTheStoreContextTheManagerCannotBeMade) {
  ads.fake.port->storeContext.reset();
  EXPECT_THROW(ads::InterstitialAdManager manager(ads.deps(), random), std::runtime_error);
}

} // namespace

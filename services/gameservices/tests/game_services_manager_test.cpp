// The fan-out: every call to each provider, first registered first.
#include "game_services_fixture.hpp"

namespace services::testing {
namespace {

// Stands in for a registered provider. The name it is given is also its prefix in the log, so the
// entries "a.openOverlay()" and "b.openOverlay()" show both who was called and in what order.
class Provider : public IGameServicesAPI, fakes::Recorder {
public:
  // Bases are built before members, so Recorder gets the name before it is moved into name_.
  Provider(fakes::CallLog& log, std::string name) : Recorder(log, name), name_(std::move(name)) {}
  void initialize() override { record("initialize"); }
  std::string getName() override {
    record("getName");
    return name_;
  }
  void openOverlay() override { record("openOverlay"); }
  void displayScoreboard(const std::string& id) override { record("displayScoreboard", {id}); }
  void hideScoreboard() override { record("hideScoreboard"); }
  void submitScore(const std::string& id, double score, const std::string& extra) override {
    // The extra is logged in quotes, so that an empty one shows as "" and not as a missing
    // argument.
    record("submitScore", {id, fakes::text(score), "\"" + extra + "\""});
  }
  void displayAchievements() override { record("displayAchievements"); }
  void grantAchievement(const std::string& id) override { record("grantAchievement", {id}); }
  // The answer is the same for any id; the id matters just for the log.
  bool hasAchievement(const std::string& id) override {
    record("hasAchievement", {id});
    return achieved;
  }
  void receiveGameState(const std::string& state) override { record("receiveGameState", {state}); }
  bool disableAds() override {
    record("disableAds");
    return vetoes;
  }
  bool achieved = false, vetoes = false;

private:
  std::string name_;
};

class ManagerTest : public GameServicesTest {
protected:
  std::shared_ptr<Provider> add(const std::string& name) { return add(name, manager); }
  std::shared_ptr<Provider> add(const std::string& name, GameServicesManager& to) {
    auto provider = std::make_shared<Provider>(recording.calls, name);
    to.addProvider(provider);
    // Registering may itself leave entries, so the log is emptied to let a test see just its own
    // calls. This also wipes whatever was recorded before, so providers are added first.
    recording.calls.clear();
    return provider;
  }
};

// With nobody registered, the calls must neither fail nor leave a trace in the log, and both
// questions fall back to false.
TEST_F(ManagerTest, WithoutProvidersEveryCallDoesNothingAndEveryQuestionIsNo) {
  manager.openOverlay();
  manager.submitScore("HighScores", 10);
  manager.receiveGameState("main_menu");
  EXPECT_FALSE(manager.disableAds());
  EXPECT_FALSE(manager.hasAchievement("first"));
  EXPECT_EQ(manager.getName(), "Game Service Manager");
  EXPECT_TRUE(recording.calls.calls().empty());
}

// The expected list alternates between a and b: each call goes to both before the next one starts.
// The score 1234.5 keeps its fraction, so the manager must not narrow it.
TEST_F(ManagerTest, EachCallReachesEveryProviderInOrderWithItsArgumentsUnchanged) {
  add("a");
  add("b");
  manager.openOverlay();
  manager.displayScoreboard("HighScores");
  manager.hideScoreboard();
  manager.submitScore("HighScores", 1234.5, "tag");
  manager.displayAchievements();
  manager.grantAchievement("level_end");
  manager.receiveGameState("playing");
  EXPECT_EQ(recording.calls.calls(),
            (Calls{"a.openOverlay()", "b.openOverlay()", "a.displayScoreboard(HighScores)",
                   "b.displayScoreboard(HighScores)", "a.hideScoreboard()", "b.hideScoreboard()",
                   "a.submitScore(HighScores, 1234.5, \"tag\")", "b.submitScore(HighScores, 1234.5, \"tag\")",
                   "a.displayAchievements()", "b.displayAchievements()", "a.grantAchievement(level_end)",
                   "b.grantAchievement(level_end)", "a.receiveGameState(playing)", "b.receiveGameState(playing)"}));
}

TEST_F(ManagerTest, AScoreWithoutExtraReachesEveryProviderWithAnEmptyOne) {
  add("a");
  add("b");
  // Called through the interface on purpose. C++ takes default arguments from the static type, so
  // this checks the default that IGameServicesAPI declares and not one the manager might declare
  // itself.
  IGameServicesAPI& contract = manager;
  contract.submitScore("HighScores", 7);
  EXPECT_EQ(recording.calls.calls(), (Calls{"a.submitScore(HighScores, 7, \"\")", "b.submitScore(HighScores, 7, \"\")"}));
}

// The fake records initialize() and getName(), so an empty log proves that neither was forwarded.
// Providers are initialized by whoever makes them, as SessionMService::create() does.
TEST_F(ManagerTest, InitializeAndGetNameAskNoProvider) {
  add("a");
  manager.initialize();
  EXPECT_EQ(manager.getName(), "Game Service Manager");
  EXPECT_TRUE(recording.calls.calls().empty());
}

// Every provider hears every question, so a veto is logged each time even
// when an earlier provider already said yes.
TEST_F(ManagerTest, QuestionsAreTrueWhenAnyProviderSaysSoAndAskEveryProvider) {
  struct Case {
    bool first, second, answer;
  };
  // The four rows are the full truth table of two providers. The row true, false is the one that
  // would catch a short circuit: if the manager stopped at a's yes, the entries for b would be
  // missing.
  for (Case c : {Case{false, false, false}, Case{true, false, true}, Case{false, true, true}, Case{true, true, true}}) {
    // A new manager for each row, as providers added to a shared one would pile up and answer in
    // later rows.
    GameServicesManager fresh;
    auto a = add("a", fresh), b = add("b", fresh);
    // One value drives both flags, so both questions can be checked against the same answer.
    a->vetoes = a->achieved = c.first;
    b->vetoes = b->achieved = c.second;
    EXPECT_EQ(fresh.disableAds(), c.answer);
    EXPECT_EQ(fresh.hasAchievement("gold"), c.answer);
    EXPECT_EQ(recording.calls.calls(),
              (Calls{"a.disableAds()", "b.disableAds()", "a.hasAchievement(gold)", "b.hasAchievement(gold)"}))
        << c.first << c.second;
    recording.calls.clear();
  }
}

TEST_F(ManagerTest, AProviderAddedTwiceIsCalledTwice) {
  auto a = add("a");
  // The helper has registered a once already, so this is the second entry for the same object.
  // Nothing removes the duplicate, and each entry gets the call.
  manager.addProvider(a);
  recording.calls.clear();
  manager.grantAchievement("x");
  EXPECT_EQ(recording.calls.calls(), (Calls{"a.grantAchievement(x)", "a.grantAchievement(x)"}));
}

TEST_F(ManagerTest, TheTraceShowsEachForwardedCallWithTheProvidersItReached) {
  // The capture has to exist before the providers are added, because their registration lines are
  // part of what is expected. A forwarded command is traced with the providers it reached, a
  // question with its answer, here false since neither fake vetoes.
  qf::trace::Capture trace;
  add("a");
  add("b");
  manager.submitScore("HighScores", 90);
  manager.disableAds();
  EXPECT_EQ(trace.texts("services"),
            (Calls{"provider a registered", "provider b registered", R"(submitScore("HighScores", 90, "") -> a, b)",
                   "disableAds() -> false"}));
}

TEST_F(ManagerTest, TwoManagersEachReachOnlyTheProvidersThatRegisteredWithThem) {
  GameServicesManager other;
  add("a");
  // Added directly and not through the helper, so the log is cleared by hand on the next line. The
  // test would fail if the managers shared one provider list: the achievement would then also
  // reach b, and the display call a.
  other.addProvider(std::make_shared<Provider>(recording.calls, "b"));
  recording.calls.clear();
  manager.grantAchievement("x");
  other.displayAchievements();
  EXPECT_EQ(recording.calls.calls(), (Calls{"a.grantAchievement(x)", "b.displayAchievements()"}));
  EXPECT_EQ(other.getName(), "Game Service Manager");
}

} // namespace
} // namespace services::testing

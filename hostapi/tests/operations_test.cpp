// Every operation's message or call by name, the conversions of the host's
// answers, and the report of a failed call.
#include "api_test.hpp"

#include <variant>

namespace {

using Instance = api::QFGameAPIInstance;
using Strings = std::vector<std::string>;

// One operation in its class-wide and its instance form (either may be
// missing) and what it must send: a game message or a host call by name.
struct Operation {
  // Goes into SCOPED_TRACE, so a failure names the row it came from.
  const char* what;
  // An empty std::function marks a form the operation does not have. forEachForm tests for that
  // first, since calling an empty one would throw std::bad_function_call.
  std::function<void()> classWide;
  std::function<void(Instance&)> instance;
  // The name on the wire, shared by both forms. It often differs from the method's name:
  // requestPause sends "qfRequestPauseGame" and show3rdPartyAd calls "showAdvertisement".
  std::string sent;
  qf::List args;
};

// Runs `check` on each form the operation has.
template <class Check> void forEachForm(const Operation& op, Instance& game, Check check) {
  // The two forms run one after the other within the same row, so `check` has to reset whatever it
  // records at its start. The instance form is wrapped in a lambda that binds the game, which
  // gives `check` the same signature for both.
  if (op.classWide) check(op.classWide);
  if (op.instance) check([&] { op.instance(game); });
}

// Walks a table of operations that travel as game messages through the callback handed over at the
// handshake. A new message operation needs a row here with the exact type and arguments it sends.
TEST_F(EDITION(ApiTest), EveryMessageOperationInBothForms) {
  auto game = readyGame();
  // The class-wide openAppPurchasePage and the instance's openAppPurchagePage are spelled
  // differently but must send the same message. showLeaderboard has a class-wide form only where
  // QF_HOSTAPI_CLASSWIDE_LEADERBOARD is set; elsewhere its row holds nullptr, as naming the
  // missing member would not compile.
  const std::vector<Operation> operations = {
      {"log", [] { QFGameAPI::log("hello"); }, [](Instance& a) { a.log("hello"); }, "qfLog", {"hello"}},
      {"setFrameRate", [] { QFGameAPI::setFrameRate(24); }, [](Instance& a) { a.setFrameRate(24); }, "qfSetFrameRate",
       {24}},
      {"setStageQuality", [] { QFGameAPI::setStageQuality("low"); }, [](Instance& a) { a.setStageQuality("low"); },
       "qfSetStageQuality", {"low"}},
      {"changeProfile", [] { QFGameAPI::changeProfile(); }, [](Instance& a) { a.changeProfile(); }, "qfChangeProfile",
       {}},
#if QF_HOSTAPI_CLASSWIDE_LEADERBOARD
      {"showLeaderboard", [] { QFGameAPI::showLeaderboard("best"); }, [](Instance& a) { a.showLeaderboard("best"); },
       "qfShowLeaderBoard", {"best"}},
#else
      {"showLeaderboard", nullptr, [](Instance& a) { a.showLeaderboard("best"); }, "qfShowLeaderBoard", {"best"}},
#endif
      {"openAppPurchasePage", [] { QFGameAPI::openAppPurchasePage("com.other"); },
       [](Instance& a) { a.openAppPurchagePage("com.other"); }, "openAppPurchasePage", {"com.other"}},
      {"showAd", [] { QFGameAPI::showAd(10, 20.5); }, [](Instance& a) { a.showAd(10, 20.5); }, "qfShowAd", {10, 20.5}},
      {"removeAd", [] { QFGameAPI::removeAd(); }, [](Instance& a) { a.removeAd(); }, "qfRemoveAd", {}},
      {"showNextAd", [] { QFGameAPI::showNextAd(); }, [](Instance& a) { a.showNextAd(); }, "qfShowNextAd", {}},
      {"customCommand", [] { QFGameAPI::customCommand("incrementRateBox"); },
       [](Instance& a) { a.customCommand("incrementRateBox"); }, "customCommand", {"incrementRateBox"}},
      {"showMoreGames", [] { QFGameAPI::showMoreGames(); }, [](Instance& a) { a.showMoreGames(); },
       "qfRequestShowMoreGames", {}},
      {"requestPause", [] { QFGameAPI::requestPause(); }, [](Instance& a) { a.requestPause(); }, "qfRequestPauseGame",
       {}},
      {"requestResume", [] { QFGameAPI::requestResume(); }, [](Instance& a) { a.requestResume(); },
       "qfRequestResumeGame", {}},
      {"requestQuit", [] { QFGameAPI::requestQuit(); }, [](Instance& a) { a.requestQuit(); }, "qfRequestQuitGame", {}},
  };
  for (const auto& op : operations) {
    SCOPED_TRACE(op.what);
    forEachForm(op, *game, [&](const std::function<void()>& form) {
      // Cleared for each form, so the comparison below proves that this form alone sent exactly
      // one message. Without it the instance form would also see the class-wide form's message.
      messages.clear();
      form();
      EXPECT_EQ(messages, (std::vector<Message>{{op.sent, GAME_ID, op.args}}));
    });
  }
  // Message operations must not reach the host object as calls by name. The next test checks the
  // opposite for its own table.
  EXPECT_TRUE(host->calls.empty());
}

// Walks the operations that call a member of the host object by name. Their arguments are compared
// in full, including the defaults the API fills in.
TEST_F(EDITION(ApiTest), EveryCallByNameInBothForms) {
  auto game = readyGame();
  qf::Function onSuccess([](const qf::List&) { return qf::Value(); });
  qf::Function onFailed([](const qf::List&) { return qf::Value(); });
  // Rows that leave out optional arguments pin the defaults that go to the host. show3rdPartyAd()
  // sends two empty texts, grantCurrency with four arguments sends null for both callbacks, and
  // logStat with only a success callback sends null for the other. The host therefore gets the
  // same number of arguments either way.
  const std::vector<Operation> operations = {
      {"isPackageInstalled", [] { QFGameAPI::isPackageInstalled("com.x"); },
       [](Instance& a) { a.isPackageInstalled("com.x"); }, "isPackageInstalled", {"com.x"}},
      {"usingGameServices", [] { QFGameAPI::usingGameServices(); }, [](Instance& a) { a.usingGameServices(); },
       "usingGameServices", {}},
      {"getGameServicesName", [] { QFGameAPI::getGameServicesName(); }, [](Instance& a) { a.getGameServicesName(); },
       "getGameServicesName", {}},
      {"displayScoreboard", [] { QFGameAPI::displayScoreboard("board"); },
       [](Instance& a) { a.displayScoreboard("board"); }, "displayScoreboard", {"board"}},
      {"hideScoreboard", [] { QFGameAPI::hideScoreboard(); }, [](Instance& a) { a.hideScoreboard(); },
       "hideScoreboard", {}},
      {"submitScore", [] { QFGameAPI::submitScore("board", 1250.5, "extra"); },
       [](Instance& a) { a.submitScore("board", 1250.5, "extra"); }, "submitScore", {"board", 1250.5, "extra"}},
      {"grantAchievement", [] { QFGameAPI::grantAchievement("first win"); },
       [](Instance& a) { a.grantAchievement("first win"); }, "grantAchievement", {"first win"}},
      {"showAchievements", [] { QFGameAPI::showAchievements(); }, [](Instance& a) { a.showAchievements(); },
       "showAchievements", {}},
      {"hasAchievement", [] { QFGameAPI::hasAchievement("a1"); }, [](Instance& a) { a.hasAchievement("a1"); },
       "hasAchievement", {"a1"}},
      {"initChartBoost", [] { QFGameAPI::initChartBoost("id", "sig"); },
       [](Instance& a) { a.initChartBoost("id", "sig"); }, "initChartBoost", {"id", "sig"}},
      {"chartBoostShowInterstitial", [] { QFGameAPI::chartBoostShowInterstitial(); },
       [](Instance& a) { a.chartBoostShowInterstitial(); }, "chartBoostShowInterstitial", {""}},
      {"chartBoostShowMoreApps", [] { QFGameAPI::chartBoostShowMoreApps(); },
       [](Instance& a) { a.chartBoostShowMoreApps(); }, "chartBoostShowMoreApps", {}},
      {"show3rdPartyAd", [] { QFGameAPI::show3rdPartyAd(); }, [](Instance& a) { a.show3rdPartyAd(); },
       "showAdvertisement", {"", ""}},
      {"show3rdPartyAd at a location", [] { QFGameAPI::show3rdPartyAd("level_end", "x"); },
       [](Instance& a) { a.show3rdPartyAd("level_end", "x"); }, "showAdvertisement", {"level_end", "x"}},
      {"getFilePath", [] { QFGameAPI::getFilePath("combopicker"); }, [](Instance& a) { a.getFilePath("combopicker"); },
       "getFilePath", {"combopicker"}},
#if QF_HOSTAPI_V2
      {"getConfigVariable", [] { QFGameAPI::getConfigVariable("showAdOnMainMenu"); },
       [](Instance& a) { a.getConfigVariable("showAdOnMainMenu"); }, "getConfigVariable", {"showAdOnMainMenu"}},
      {"reportGameState", [] { QFGameAPI::reportGameState(QFGameAPI::GAMESTATE_GAME_END); },
       [](Instance& a) { a.reportGameState(QFGameAPI::GAMESTATE_GAME_END); }, "reportGameState", {"game_end"}},
      {"insights init", [] { QFGameAPI::insights->init("a", "b"); }, nullptr, "insightsInit", {"a", "b"}},
      {"insights loadAB", [] { QFGameAPI::insights->loadAB("t"); }, nullptr, "insightsLoadAB", {"t"}},
      {"insights recordEvent", [] { QFGameAPI::insights->recordEvent("t"); }, nullptr, "insightsEvent", {"t"}},
      {"insights isABLoaded", [] { QFGameAPI::insights->isABLoaded("t"); }, nullptr, "insightsIsABLoaded", {"t"}},
      {"insights getABVariable", [] { QFGameAPI::insights->getABVariable("a", "b"); }, nullptr,
       "insightsGetABVariable", {"a", "b", ""}},
#endif
      {"initPocketChange", [] { QFGameAPI::initPocketChange("id"); }, [](Instance& a) { a.initPocketChange("id"); },
       "initPocketChange", {"id"}},
      {"showRewardScreen", [] { QFGameAPI::showRewardScreen(); }, [](Instance& a) { a.showRewardScreen(); },
       "showRewardScreen", {}},
      {"showShopScreen", [] { QFGameAPI::showShopScreen(); }, [](Instance& a) { a.showShopScreen(); },
       "showShopScreen", {}},
      {"showMorePocketChangeGames", [] { QFGameAPI::showMorePocketChangeGames(); },
       [](Instance& a) { a.showMorePocketChangeGames(); }, "showMorePocketChangeGames", {}},
      {"showRewardsOverlay", [] { QFGameAPI::showRewardsOverlay("a", "b"); },
       [](Instance& a) { a.showRewardsOverlay("a", "b"); }, "showRewardsOverlay", {"a", "b"}},
      {"hideRewardsOverlay", [] { QFGameAPI::hideRewardsOverlay(); }, [](Instance& a) { a.hideRewardsOverlay(); },
       "hideRewardsOverlay", {}},
      {"coins init", [] { QFGameAPI::coins->init("app", 7); }, nullptr, "coinsInit", {"app", 7}},
      {"coins loggedIn", [] { QFGameAPI::coins->loggedIn(); }, nullptr, "coinsGetLoggedIn", {}},
      {"coins username", [] { QFGameAPI::coins->username(); }, nullptr, "coinsGetUsername", {}},
      {"coins grant", [] { QFGameAPI::coins->grantCurrency("gold", 5, "level", "end"); }, nullptr, "coinsGrant",
       {"gold", 5, "level", "end", nullptr, nullptr}},
      {"coins spend with callbacks",
       [&] { QFGameAPI::coins->spendCurrency("gold", 3, "hint", "button", onSuccess, onFailed); }, nullptr,
       "coinsSpend", {"gold", 3, "hint", "button", onSuccess, onFailed}},
      {"gamedata subscribe", [] { QFGameAPI::gamedata->subscribe("a@b.example"); }, nullptr,
       "gamedataSubscribeEmail", {"a@b.example", "", nullptr, nullptr}},
      {"gamedata logStat", [&] { QFGameAPI::gamedata->logStat(31, "", onSuccess); }, nullptr, "gamedataLogStat",
       {31, "", onSuccess, nullptr}},
  };
  // A member must exist on the host before the API calls it, so every name in the table gets an
  // answer first. The answer is null because only the call matters here; conversions are tested
  // separately.
  for (const auto& op : operations) host->answers[op.sent] = nullptr;
  for (const auto& op : operations) {
    SCOPED_TRACE(op.what);
    forEachForm(op, *game, [&](const std::function<void()>& form) {
      host->calls.clear();
      form();
      // An ASSERT rather than an EXPECT, because the next lines index calls[0] and that would be
      // out of bounds if nothing was called. It returns from the lambda only, so the remaining
      // forms and rows still run.
      ASSERT_EQ(host->calls.size(), 1u);
      EXPECT_EQ(host->calls[0].name, op.sent);
      EXPECT_EQ(qf::Value(host->calls[0].args), qf::Value(op.args));
    });
  }
  // Calls by name bypass the message callback. A message here would also reveal a failed call,
  // since the edition with reports sends those as "qfLog".
  EXPECT_TRUE(messages.empty());
}

// Runs the class-wide form alone and expects exactly one debug line, written even though the host
// answers the query successfully.
TEST_F(EDITION(ApiTest), ClassWidePackageQueryWritesItsDebugLine) {
  readyGame();
  host->answers["isPackageInstalled"] = true;
  EXPECT_TRUE(QFGameAPI::isPackageInstalled("com.other"));
  EXPECT_EQ(debugLines(), (Strings{"[QFGameAPI] Checking if package is installed: com.other"}));
}

// Each row gives the host one answer and checks what the typed method makes of it. Null becomes
// false for a yes-or-no query and an absent text for a text query.
TEST_F(EDITION(ApiTest), AnswersAreConverted) {
  readyGame();
  // Turns an optional text into a Value so that every result fits one table type. An absent text
  // becomes a null Value, which stays distinct from a present but empty text.
  auto text = [](std::optional<std::string> t) { return t ? qf::Value(*t) : qf::Value(); };
  struct Conversion {
    const char* member;
    qf::Value answer;
    std::function<qf::Value()> result;
    qf::Value expected;
  };
  auto isInstalled = [] { return qf::Value(QFGameAPI::isPackageInstalled("p")); };
  auto servicesName = [&] { return text(QFGameAPI::getGameServicesName()); };
  auto filePath = [&] { return text(QFGameAPI::getFilePath("f")); };
  // Text answers follow two rules. getGameServicesName and getABVariable convert a number, so 5
  // becomes "5" and 2 becomes "2". getFilePath accepts only a text and gives nothing for 5 or
  // true. An empty list answered to getConfigVariable also gives nothing.
  const std::vector<Conversion> conversions = {
      {"isPackageInstalled", nullptr, isInstalled, false},
      {"isPackageInstalled", true, isInstalled, true},
      {"hasAchievement", nullptr, [] { return qf::Value(QFGameAPI::hasAchievement("a")); }, false},
      {"usingGameServices", nullptr, [] { return qf::Value(QFGameAPI::usingGameServices()); }, false},
      {"coinsGetLoggedIn", true, [] { return qf::Value(QFGameAPI::coins->loggedIn()); }, true},
      {"getGameServicesName", nullptr, servicesName, nullptr},
      {"getGameServicesName", "none", servicesName, "none"},
      {"getGameServicesName", 5, servicesName, "5"},
      {"coinsGetUsername", "Guest", [&] { return text(QFGameAPI::coins->username()); }, "Guest"},
      {"getFilePath", "files/combopicker", filePath, "files/combopicker"},
      {"getFilePath", 5, filePath, nullptr},
      {"getFilePath", true, filePath, nullptr},
#if QF_HOSTAPI_V2
      {"getConfigVariable", "false", [&] { return text(QFGameAPI::getConfigVariable("v")); }, "false"},
      {"getConfigVariable", qf::List{}, [&] { return text(QFGameAPI::getConfigVariable("v")); }, nullptr},
      {"insightsGetABVariable", 2, [&] { return text(QFGameAPI::insights->getABVariable("a", "b")); }, "2"},
#endif
  };
  for (const auto& c : conversions) {
    // Replaces the whole map, so the host has only this row's member and an answer left from an
    // earlier row cannot satisfy the check.
    host->answers = {{c.member, c.answer}};
    EXPECT_EQ(c.result(), c.expected) << c.member << " answering " << c.answer.debugString();
  }
  EXPECT_TRUE(messages.empty());
}

// Covers three stages: wrapperAPI never written, wrapperAPI holding something that is not a host
// object, and a real host that lacks some members. In each the caller gets false or no value, and
// no failure is reported.
TEST_F(EDITION(ApiTest), NoHostObjectOrNoMemberGivesNullWithoutReport) {
  QFGameAPI::create(nullptr, GAME_ID);
  QFGameAPI::gameReady();
  hostReady();
  // Drops the "qfGameReady" sent by the handshake, so the final check for no messages concerns
  // only the calls below.
  messages.clear();
  // These answers are set before the host is connected and differ from the empty results. If a
  // call did reach the host too early, true, "f" or "Guest" would show up in place of false or
  // nothing.
  host->answers = {{"isPackageInstalled", true}, {"getFilePath", "f"}, {"coinsGetUsername", "Guest"}};
  auto nothingAnswers = [] {
    EXPECT_FALSE(QFGameAPI::isPackageInstalled("p"));
    EXPECT_EQ(QFGameAPI::getFilePath("f"), std::nullopt);
    EXPECT_EQ(QFGameAPI::coins->username(), std::nullopt);
    EXPECT_FALSE(QFGameAPI::coins->loggedIn());
  };
  nothingAnswers(); // wrapperAPI not written yet
  // The class accepts this write, since wrapperAPI takes any value. The text is recognised as no
  // host object only when an operation tries to use it.
  cls->set("wrapperAPI", "not a host object");
  nothingAnswers();

  cls->set("wrapperAPI", qf::Opaque::of<qf::Reflective>(host));
  // The same call that gave nothing above now succeeds. The host object is looked up at the time
  // of the call, so wrapperAPI may be written after the handshake.
  EXPECT_EQ(QFGameAPI::coins->username(), "Guest");
  QFGameAPI::showRewardsOverlay("a", "b");
  QFGameAPI::hideRewardsOverlay();
#if QF_HOSTAPI_V2
  EXPECT_FALSE(QFGameAPI::insights->isABLoaded("a"));
  EXPECT_EQ(QFGameAPI::insights->getABVariable("a", "b"), std::nullopt);
#endif
  ASSERT_EQ(host->calls.size(), 1u); // only the username: missing members are not called
  EXPECT_TRUE(messages.empty());
}

// Reads the message of std::bad_variant_access at run time, because the standard leaves its
// wording to the implementation and a literal would tie the test to one library. An empty result
// means that text() on a number did not throw.
std::string wrongKindText() {
  try {
    (void)qf::Value(1).text();
  } catch (const std::bad_variant_access& e) {
    return e.what();
  }
  return "";
}

// The id in the report follows the kind of exception: 1 for std::runtime_error, 2 for
// invalid_argument, out_of_range and a value of the wrong kind, and 3 for something that is not an
// exception, such as the thrown 42. That last one has no message, so "unknown error" stands in its
// place.
TEST_F(EDITION(ApiTest), AFailingHostOperationIsReportedOnce) {
  readyGame();
  struct Failure {
    std::function<void()> thrower;
    std::string report;
  };
  const std::string prefix = "failed api call of:hasAchievement message:";
  const std::vector<Failure> failures = {
      {[] { throw std::runtime_error("boom"); }, prefix + "boom error id:1"},
      {[] { throw std::invalid_argument("achievement ids are texts"); }, prefix + "achievement ids are texts error id:2"},
      {[] { throw std::out_of_range("no argument 2"); }, prefix + "no argument 2 error id:2"},
      {[] { (void)qf::Value(1).text(); }, prefix + wrongKindText() + " error id:2"},
      {[] { throw 42; }, prefix + "unknown error error id:3"},
  };
  for (const auto& f : failures) {
    // Makes the host throw when this member is called. The map is replaced for each row, so just
    // one thrower is active at a time.
    host->failures = {{"hasAchievement", f.thrower}};
    messages.clear();
    // The exception never reaches the game. It sees false, the same result as a null answer, in
    // both editions.
    EXPECT_FALSE(QFGameAPI::hasAchievement("a"));
    // Only the edition with reports sends the failure on, as one "qfLog" message. That message
    // carries "failed" in place of the game id, so a reader of the log cannot tell the game from
    // that field.
    if (V2)
      EXPECT_EQ(messages, (std::vector<Message>{{"qfLog", "failed", {f.report}}}));
    else
      EXPECT_TRUE(messages.empty());
  }
}

// Here the host object is in place but the message callback is not, so there is nowhere to send a
// report. An ordinary message operation would raise "API not ready" in this state; a failed call
// by name must still just return false.
TEST_F(EDITION(ApiTest), AFailureBeforeTheHostIsReadyRaisesNothing) {
  QFGameAPI::create(nullptr, GAME_ID);
  hostWritesStatics();
  host->failures = {{"hasAchievement", [] { throw std::runtime_error("boom"); }}};
  EXPECT_NO_THROW(EXPECT_FALSE(QFGameAPI::hasAchievement("a")));
  hostReady();
  EXPECT_TRUE(messages.empty()); // neither the report nor qfGameReady (the game is not ready)
}

// An unknown type is rejected before readiness is considered. The first loop runs before the
// handshake and still gets the type error, whereas a valid type at that point gives "API not
// ready".
TEST_F(EDITION(ApiTest), SubmitStatChecksItsTypeFirst) {
  auto game = QFGameAPI::create(nullptr, GAME_ID);
  const std::string invalid = "Invalid stat type.  Valid types are QFGameAPI.STAT_TYPE_MIN, QFGameAPI.STAT_TYPE_MAX, "
                              "QFGameAPI.STAT_TYPE_REPLACE";
  // The comparison is exact: "MAX" fails because of its case, and an empty text does not fall back
  // to the default type.
  for (const char* type : {"MAX", "", "average"}) EXPECT_EQ(errorOf([&] { game->submitStat("best", 1, true, type); }), invalid);
  QFGameAPI::gameReady();
  hostReady();
  messages.clear();

  struct Stat {
    std::function<void()> submit;
    qf::List sent;
  };
  // The first row leaves out the last two arguments and so pins their defaults: submitStat("best",
  // 1200) sends true and "max". The other rows show that both are passed on when given.
  for (const auto& s : std::vector<Stat>{
           {[&] { game->submitStat("best", 1200); }, {"best", 1200, true, "max"}},
           {[&] { game->submitStat("time", 35, false, QFGameAPI::STAT_TYPE_MIN); }, {"time", 35, false, "min"}},
           {[&] { game->submitStat("level", 4, true, QFGameAPI::STAT_TYPE_REPLACE); }, {"level", 4, true, "replace"}},
       }) {
    messages.clear();
    s.submit();
    EXPECT_EQ(messages, (std::vector<Message>{{"qfReceiveStat", GAME_ID, s.sent}}));
  }
  messages.clear();
  // The space at the end makes "min " invalid, so the type is not trimmed. The list stays empty
  // because the check comes before anything is sent, even with the host ready.
  EXPECT_EQ(errorOf([&] { game->submitStat("best", 1, true, "min "); }), invalid);
  EXPECT_TRUE(messages.empty());
}

} // namespace

// The coins client against the fake coins server, on the manual clock.
#include "services/coins/qf_coins_api.hpp"

#include "coins_answers.hpp"
#include "fake_maker_server.hpp"
#include "recording_services.hpp"
#include "turn_loop.hpp"

#include "services/port/host_port.hpp"
#include "services/port/server_addresses.hpp"

#include "qf/files.hpp"
#include "qf/http.hpp"
#include "qf/internal/test_hooks.hpp"
#include "qf/local_store.hpp"
#include "qf/log.hpp"
#include "qf/loop.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <unistd.h>

namespace services {
namespace {

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;
using qf::fake::Fault;
using qf::fake::queryFields;

constexpr const char* DEVICE = "dev-7";
constexpr const char* APP = "com.quillfern.wordgame";

// Gives each test its own storage folder, fake server and client. Members are built in the order
// declared: the server comes before the accounts that answer for it, and the client last, since it
// refers to the recorded port and the server addresses.
class CoinsTest : public ::testing::Test {
protected:
  void SetUp() override {
    auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Process id and test name keep test runs going on side by side out of each other's folder.
    storage = fs::temp_directory_path() / ("qf-coins-" + std::to_string(::getpid()) + "-" + info->name());
    fs::remove_all(storage);
    qf::Files::setStorageFolder(storage);
    // Stores opened by an earlier test are forgotten, so that this one reads from the new folder.
    qf::test_hooks::resetLocalStores();
    qf::Loop::instance().useManualClock();
    servers.setBase(MakerServer::Coins, server.base());
  }
  void TearDown() override {
    qf::test_hooks::resetLocalStores();
    qf::test_hooks::resetFiles();
    fs::remove_all(storage);
    // A request still pending here would reach into the next test, so each test has to settle its
    // calls.
    EXPECT_EQ(qf::HttpRequest::pendingCount(), 0u);
  }

  // Waits until every call made so far, and those their replies made, was handled.
  // Until no request is under way, also none that a reply's handler starts
  // (handlers run on a turn after their reply, and may send the next call).
  void settle() {
    do {
      ASSERT_TRUE(qf::fake::turnLoopUntil([] { return qf::HttpRequest::pendingCount() == 0; }));
      // The two extra turns let handlers run that wait for a turn after their reply; if one of
      // them sent a call, the loop goes round again.
      qf::fake::turnLoop(2);
    } while (qf::HttpRequest::pendingCount() > 0);
  }

  // A login with the install grant the host sets, settled.
  void logIn() {
    // The grant is made inside the handler, so it is sent ahead of the login's own balance and
    // apps requests.
    coins->setOnAuth([this](const qf::Value&) { coins->grantAppInstall(APP); });
    coins->loginFromDevice(DEVICE, 12);
    settle();
    ASSERT_TRUE(coins->loggedIn());
  }

  // The calls sent, by name, in the order sent (requests may overtake each other on the way).
  Texts callsSent() const {
    Texts names;
    const std::string prefix = "send " + server.base() + "api/";
    for (const std::string& line : trace.texts("api"))
      if (line.starts_with(prefix)) names.push_back(line.substr(prefix.size(), line.find('?') - prefix.size()));
    return names;
  }
  Texts debugLines() const { return recording.calls.of("host.textDebug"); }

  // A game's callback that writes what it was called with.
  qf::Function heard(const std::string& what) {
    return qf::Function([this, what](const qf::List& args) {
      // A call without arguments is written as "-", which sets it apart from one with an empty
      // reply.
      heardCalls.push_back(what + " " + (args.empty() ? std::string("-") : args[0].debugString()));
      return qf::Value();
    });
  }

  fs::path storage;
  qf::trace::Capture trace;
  fakes::RecordingServices recording;
  qf::fake::FakeMakerServer server;
  ServerAddresses servers;
  std::shared_ptr<qf::fake::CoinsAccounts> accounts = qf::fake::installCoinsAnswers(server);
  // Made as a shared_ptr because send() takes a weak pointer to the client; a plain object would
  // never handle a reply.
  std::shared_ptr<QFCoinsAPI> coins = std::make_shared<QFCoinsAPI>(*recording.port, servers);
  Texts heardCalls;
};

TEST_F(CoinsTest, ALoginGrantsTheInstallThenAsksForTheBalanceThenForTheApps) {
  accounts->setBalance(DEVICE, "gems", 3);
  logIn();
  // These four calls open every test that logs in for the first time through logIn(), which is why
  // others skip the first four entries.
  EXPECT_EQ(callsSent(), (Texts{"loginFromDevice", "grantAppInstall", "balance", "getInstalledApps"}));
  auto login = queryFields(server.requests("/api/loginFromDevice")[0]);
  EXPECT_EQ(login["device"], DEVICE);
  EXPECT_EQ(login["install_secret"].size(), 32u);
  auto grant = queryFields(server.requests("/api/grantAppInstall")[0]);
  EXPECT_EQ(grant["app_id"], APP);
  EXPECT_EQ(grant["game_id"], "12");
  EXPECT_EQ(grant["device"], DEVICE);
  EXPECT_FALSE(grant["auth"].empty());
  // The field list must not leave a separator dangling at the end of the address.
  for (const auto& request : server.requests()) EXPECT_FALSE(request.target.ends_with('&')) << request.target;

  EXPECT_EQ(coins->username(), std::string("Player ") + DEVICE);
  EXPECT_EQ(coins->gameId(), 12);
  // Only the gems were set beforehand; the 100 gold are what the fake server pays for the install
  // grant.
  EXPECT_EQ(coins->balance(), (std::map<std::string, double>{{"gems", 3}, {"gold", 100}}));
  ASSERT_TRUE(coins->apps());
  EXPECT_EQ(*coins->apps(), Texts{APP});
}

// Two states are covered: no login asked for yet, and a login sent but not answered. Both must
// drop the call, as the client has no token in either.
TEST_F(CoinsTest, WhileLoggedOutEveryCallThatNeedsTheLoginSendsNothingAndCallsNoOne) {
  trace.clear();
  coins->requestBalance();
  coins->getInstalledApps();
  coins->grantAppInstall(APP);
  coins->grantCurrency("gold", 5, "bonus", "level", heard("ok"), heard("failed"));
  coins->spendCurrency("gold", 5, "hint", "button", heard("ok"), heard("failed"));
  // Also while the login is on its way.
  coins->loginFromDevice(DEVICE, 1);
  coins->grantCurrency("gold", 5, "bonus", "level", heard("ok"), heard("failed"));
  settle();
  // The balance and apps requests come from the login's reply, not from the dropped calls. No
  // install grant follows, because this test sets no login handler.
  EXPECT_EQ(callsSent(), (Texts{"loginFromDevice", "balance", "getInstalledApps"}));
  EXPECT_TRUE(heardCalls.empty());
  Texts drops;
  for (const std::string& line : trace.texts("coins"))
    if (line.ends_with(" dropped: not logged in")) drops.push_back(line.substr(0, line.find(' ')));
  // The last entry is the grant made while the login was on its way, hence the second
  // "grantCurrency".
  EXPECT_EQ(drops, (Texts{"balance", "getInstalledApps", "grantAppInstall", "grantCurrency", "spendCurrency",
                          "grantCurrency"}));
}

TEST_F(CoinsTest, AGrantAndASpendReportTheirEndingRefreshTheBalanceAndCallTheGameBack) {
  logIn();
  coins->grantCurrency("gold", 25, "daily bonus", "calendar", heard("ok"), heard("failed"));
  settle();
  // The login left 100 gold and the grant adds 25. The spend of 500 below is refused and changes
  // nothing, and the spend of 20 then leaves 105.
  EXPECT_EQ(coins->balance().at("gold"), 125);
  coins->spendCurrency("gold", 500, "hint", "button", heard("ok"), heard("failed"));
  settle();
  coins->spendCurrency("gold", 20, "hint", "button", heard("ok"), heard("failed"));
  settle();

  // The success reply carries "error": null, which is no error.
  EXPECT_EQ(heardCalls, (Texts{R"(ok {"error":null,"currency":"gold","amount":125})",
                               R"(failed {"error":"insufficient funds"})",
                               R"(ok {"error":null,"currency":"gold","amount":105})"}));
  Texts sent = callsSent();
  // Each transfer is followed by a balance request, the refused one as well.
  EXPECT_EQ(Texts(sent.begin() + 4, sent.end()),
            (Texts{"grantCurrency", "balance", "spendCurrency", "balance", "spendCurrency", "balance"}));
  // The first spend request is the refused one, so its amount is 500.
  auto spend = queryFields(server.requests("/api/spendCurrency")[0]);
  EXPECT_EQ(spend["amount"], "500");
  EXPECT_EQ(spend["reason"], "hint");
  EXPECT_EQ(spend["trigger"], "button");
  EXPECT_EQ(spend["currency"], "gold");
  EXPECT_EQ(spend["game_id"], "12");
  EXPECT_EQ(coins->balance().at("gold"), 105);
  EXPECT_EQ(recording.calls.of("host.textDebug(Succesful Transfer)").size(), 2u);
  EXPECT_EQ(recording.calls.of("host.textDebug(Transfer Error insufficient funds)").size(), 1u);
}

// Two ways to lose a transfer end differently: an HTTP error reaches the failure handler, which
// asks for the balance and calls the game, while an unreadable reply reaches neither handler.
TEST_F(CoinsTest, ATransferLostOnTheWayReachesTheFailureCallbackWithWhatFailed) {
  logIn();
  server.fault("/api/grantCurrency", Fault::ServerError, 1);
  coins->grantCurrency("gold", 1, "r", "t", heard("ok"), heard("failed"));
  settle();
  server.fault("/api/grantCurrency", Fault::NotJson, 1);
  coins->grantCurrency("gold", 1, "r", "t", heard("ok"), heard("failed"));
  settle();
  // A reply that is no JSON ends the call: no callback, no balance request.
  EXPECT_EQ(heardCalls, Texts{R"(failed {"error":"HTTP 500"})"});
  Texts sent = callsSent();
  EXPECT_EQ(Texts(sent.begin() + 4, sent.end()), (Texts{"grantCurrency", "balance", "grantCurrency"}));
}

TEST_F(CoinsTest, AFailedLoginLeavesTheClientLoggedOutAndSaysSoInTheDebugLog) {
  server.fault("/api/loginFromDevice", Fault::ServerError, 1);
  coins->loginFromDevice(DEVICE, 3);
  settle();
  EXPECT_FALSE(coins->loggedIn());
  // The login has no error handler of its own, so the default one writes this line.
  EXPECT_EQ(recording.calls.of("host.textDebug([APICall] Error HTTP 500)").size(), 1u);
  coins->grantCurrency("gold", 1, "r", "t", heard("ok"), heard("failed"));
  settle();
  EXPECT_EQ(callsSent(), Texts{"loginFromDevice"});
  EXPECT_TRUE(heardCalls.empty());
}

// The first login sends the grant, since the client does not know its apps yet although the server
// does. By the second login the list is known and the grant is skipped.
TEST_F(CoinsTest, ASecondLoginWithTheAppsKnownSkipsTheInstallGrant) {
  accounts->setApps(DEVICE, {"com.quillfern.bubble", APP});
  logIn();
  logIn();
  EXPECT_EQ(callsSent(), (Texts{"loginFromDevice", "grantAppInstall", "balance", "getInstalledApps",
                                "loginFromDevice", "balance", "getInstalledApps"}));
  EXPECT_EQ(*coins->apps(), (Texts{"com.quillfern.bubble", APP}));
  // The fake server pays for a new app only; this one was on the account from the start, so no
  // gold was added.
  EXPECT_EQ(accounts->balance(DEVICE, "gold"), 0);
}

TEST_F(CoinsTest, FailedListBalanceAndSchemaCallsKeepWhatWasKnown) {
  accounts->setBalance(DEVICE, "gold", 7);
  // Asked before the login, which shows that the schemas need none.
  coins->getCurrencySchemas();
  logIn();
  ASSERT_EQ(coins->currencies().size(), 2u);
  EXPECT_EQ(coins->currencies().at("gold").get("suffix").text(), " coins");

  server.fault("/api/getInstalledApps", Fault::ServerError, 1);
  server.fault("/api/balance", Fault::ServerError, 1);
  server.fault("/api/getCurrencySchemas", Fault::ServerError, 1);
  // Changes the server's figure, so a balance that was read after all would no longer show the 107
  // (7 set plus 100 for the install) expected below.
  accounts->setBalance(DEVICE, "gold", 9);
  coins->getInstalledApps();
  coins->requestBalance();
  coins->getCurrencySchemas();
  settle();
  EXPECT_EQ(*coins->apps(), Texts{APP});
  EXPECT_EQ(coins->balance().at("gold"), 107);
  EXPECT_EQ(coins->currencies().size(), 2u);
  EXPECT_EQ(recording.calls.of("host.textDebug(AppsListError: HTTP 500)").size(), 1u);
  // The balance and schema calls share the default error handler, hence two lines; the apps call
  // writes its own.
  EXPECT_EQ(recording.calls.of("host.textDebug([APICall] Error HTTP 500)").size(), 2u);
  // A call without fields still ends in "?", with nothing after it.
  EXPECT_EQ(server.requests("/api/getCurrencySchemas")[0].target, "/api/getCurrencySchemas?");
}

// The login asks for the balance while the install grant is on its way; an
// answer from before the grant that lands after it is dropped, not shown.
TEST_F(CoinsTest, ABalanceAskedBeforeTheInstallGrantThatLandsAfterItIsDropped) {
  accounts->setBalance(DEVICE, "gold", 7);
  // Always answers with the 7 gold from before the grant, the outdated figure that must not be
  // shown.
  server.answer("/api/balance", [](const qf::fake::ReceivedRequest&) {
    return qf::fake::Reply{200, R"([{"currency_id":"gold","amount":7}])", "application/json"};
  });
  // Holds back the login's balance request until releaseSilent(), so the grant's reply is sure to
  // land first.
  server.fault("/api/balance", Fault::Silent, 1);
  coins->setOnAuth([this](const qf::Value&) { coins->grantAppInstall(APP); });
  coins->loginFromDevice(DEVICE, 12);
  // With the balance request held, gold can only come from the grant's reply: 7 plus 100 for the
  // install.
  ASSERT_TRUE(qf::fake::turnLoopUntil([this] { return coins->balance().count("gold") && coins->apps(); }));
  EXPECT_EQ(coins->balance().at("gold"), 107);
  // The login's apps request may still be on its way (the refreshed one can
  // overtake it); only the held balance request is to be left.
  ASSERT_TRUE(qf::fake::turnLoopUntil([] { return qf::HttpRequest::pendingCount() == 1; }));
  server.releaseSilent("/api/balance");
  settle();
  EXPECT_EQ(coins->balance().at("gold"), 107);
  Texts lines = trace.texts("coins");
  // The unchanged 107 alone would not show that the late reply arrived; this line proves that it
  // did and was dropped.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "balance reply dropped: the account changed since it was asked"),
            lines.end());
}

// The answer is replaced only after the login, so both currencies are known when a list naming
// just the gems arrives. Gold must keep its 100 instead of vanishing.
TEST_F(CoinsTest, ABalanceReplyChangesOnlyTheCurrenciesItLists) {
  accounts->setBalance(DEVICE, "gems", 4);
  logIn();
  server.answer("/api/balance", [](const qf::fake::ReceivedRequest&) {
    return qf::fake::Reply{200, R"([{"currency_id":"gems","amount":9}])", "application/json"};
  });
  coins->requestBalance();
  settle();
  EXPECT_EQ(coins->balance(), (std::map<std::string, double>{{"gems", 9}, {"gold", 100}}));
}

TEST_F(CoinsTest, TheTokenTheNameAndTheInstallSecretAppearInNoLine) {
  logIn();
  coins->grantCurrency("gold", 5, "r", "t", heard("ok"), heard("failed"));
  settle();
  auto login = queryFields(server.requests("/api/loginFromDevice")[0]);
  auto grant = queryFields(server.requests("/api/grantCurrency")[0]);
  Texts secrets{grant["auth"], login["install_secret"], coins->username()};
  Texts lines = recording.calls.calls();
  for (const auto& line : trace.lines()) lines.push_back(line.category + " " + line.text);
  // Makes sure there are lines to search, as the loops below would pass on an empty list.
  ASSERT_GT(lines.size(), 10u);
  // An empty text is found in any line, so a secret missing from its request fails the test too.
  for (const std::string& secret : secrets)
    for (const std::string& line : lines) EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

TEST_F(CoinsTest, TheInstallSecretIsMadeOnceAndKeptForTheNextRun) {
  logIn();
  std::string first = queryFields(server.requests()[0])["install_secret"];
  // The storage folder stays while the opened stores are forgotten, so the next client has to read
  // the secret back from what the first one flushed.
  qf::test_hooks::resetLocalStores();
  auto nextRun = std::make_shared<QFCoinsAPI>(*recording.port, servers);
  nextRun->loginFromDevice(DEVICE, 12);
  settle();
  EXPECT_TRUE(nextRun->loggedIn());
  EXPECT_EQ(queryFields(server.requests("/api/loginFromDevice")[1])["install_secret"], first);

  // Another installation claiming the same device id is refused by the server.
  fs::remove_all(storage);
  qf::test_hooks::resetLocalStores();
  auto otherInstall = std::make_shared<QFCoinsAPI>(*recording.port, servers);
  otherInstall->loginFromDevice(DEVICE, 12);
  settle();
  // With the folder gone a new secret is made; the server knows this device by the first one and
  // refuses the login.
  EXPECT_NE(queryFields(server.requests("/api/loginFromDevice")[2])["install_secret"], first);
  EXPECT_FALSE(otherInstall->loggedIn());
}

TEST_F(CoinsTest, APlainHttpServerBeyondTheLoopbackIsNeverSentTheLogin) {
  // Hosts that only begin or end like a loopback name are elsewhere.
  const char* bases[] = {"http://coins.quillfern.invalid/", "http://localhost.evil/", "http://127.0.0.1.evil:8080/",
                         "http://evil-localhost/"};
  // The recorded debug lines add up over the bases, so the expected count grows by two each round,
  // one for the login and one for the schemas: 2, 4, 6, 8.
  std::size_t refused = 0;
  for (const char* base : bases) {
    SCOPED_TRACE(base);
    servers.setBase(MakerServer::Coins, base);
    coins->loginFromDevice(DEVICE, 1);
    coins->getCurrencySchemas();
    // No request is under way here, but the refusals are posted to the loop and need its turns to
    // reach the error handler.
    settle();
    refused += 2;
    EXPECT_FALSE(coins->loggedIn());
    // Empty "http" and "api" traces show that the refusal comes before a request is even made, not
    // from a failed connection.
    EXPECT_TRUE(trace.texts("http").empty());
    EXPECT_EQ(trace.texts("api").size(), 0u);
    EXPECT_EQ(recording.calls.of("host.textDebug([APICall] Error the coins server is not an https address)").size(),
              refused);
  }
}

} // namespace
} // namespace services

// The game-data client against the fake maker server, on the manual clock.
#include "services/gamedata/qf_game_data_api.hpp"

#include "fake_maker_server.hpp"
#include "game_data_answers.hpp"
#include "recording_services.hpp"
#include "turn_loop.hpp"

#include "services/port/host_port.hpp"
#include "services/port/server_addresses.hpp"

#include "qf/http.hpp"
#include "qf/log.hpp"
#include "qf/loop.hpp"

#include <gtest/gtest.h>

namespace services {
namespace {

using Fields = std::map<std::string, std::string>;
using qf::fake::Fault;
using qf::fake::queryFields;

// Runs the real client against a local fake server. Tests call start before using the client,
// except where the missing init is the point, and settle after each call whose order or reply
// matters.
class GameDataTest : public ::testing::Test {
protected:
  // On the manual clock time moves only when a test advances it, so played seconds come out exact.
  // Statistics go to a path under "gd/" that answers ok whatever it is sent.
  void SetUp() override {
    qf::Loop::instance().useManualClock();
    qf::fake::installGameDataAnswers(server);
    servers.setBase(MakerServer::GameData, server.base() + "gd/");
    server.answer("/gd/api/logStat", [](const qf::fake::ReceivedRequest&) {
      return qf::fake::Reply{200, R"({"result":"ok"})", "application/json"};
    });
  }
  void TearDown() override {
    // A request still open here would mean that the test ended before its reply was handled.
    EXPECT_EQ(qf::HttpRequest::pendingCount(), 0u);
  }

  void start(bool combo = false) { api.init("com.quillfern.main", "dev-1", "desktop", combo); }

  // Waits until every call made so far was answered and handled.
  void settle() { ASSERT_TRUE(qf::fake::turnLoopUntil([] { return qf::HttpRequest::pendingCount() == 0; })); }

  // The fields of each request the game-data server got, in order; each call
  // is settled before the next, so arrival order is call order.
  std::vector<Fields> sent(const std::string& call = "logStat") {
    std::vector<Fields> fields;
    for (const auto& request : server.requests("/gd/api/" + call)) fields.push_back(queryFields(request));
    return fields;
  }

  // Builds the fields expected for one statistic. Like the client, it leaves out "data" when there
  // is none, so a stray empty field makes the comparison fail.
  static Fields stat(const std::string& gameId, const std::string& code, const std::string& data = "") {
    Fields f{{"game_id", gameId}, {"device", "dev-1"}, {"context", "desktop"}, {"stat", code}};
    if (!data.empty()) f["data"] = data;
    return f;
  }

  fakes::RecordingServices recording;
  qf::fake::FakeMakerServer server;
  ServerAddresses servers;
  // Declared last because it holds references to the port and to servers: members are destroyed in
  // reverse order, so both outlive it.
  QFGameDataAPI api{*recording.port, servers};
};

TEST_F(GameDataTest, AStatisticCarriesTheFourFieldsAndDataOnlyWhenThereIsSome) {
  start();
  api.logStat(8, "", {}, {});
  settle();
  // The data holds characters that have a meaning in a query, so it arrives whole only if it was
  // encoded on the way.
  api.logStat(6, "market://details?id=a&b=c", {}, {});
  settle();
  EXPECT_EQ(sent(), (std::vector<Fields>{stat("com.quillfern.main", "8"),
                                         stat("com.quillfern.main", "6", "market://details?id=a&b=c")}));
  auto requests = server.requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].method, "GET");
  // The raw target shows what the field map cannot: the order of the fields, and that no empty
  // "data=" is sent.
  EXPECT_EQ(requests[0].target, "/gd/api/logStat?game_id=com.quillfern.main&device=dev-1&context=desktop&stat=8");
}

TEST_F(GameDataTest, EachStatisticIsTracedAsBefore) {
  start();
  qf::trace::Capture trace;
  api.logStat(1, "", {}, {});
  api.logStat(36, "unknown", {}, {});
  settle();
  EXPECT_EQ(trace.texts("stat"), (std::vector<std::string>{"1", "36 unknown"}));
}

TEST_F(GameDataTest, ASubscriptionSendsTheNameOnlyWhenGivenAndShowsNeither) {
  start();
  qf::trace::Capture trace;
  api.subscribe("ann@b.example", "", {}, {});
  settle();
  api.subscribe("bo@b.example", "Bo Peep", {}, {});
  settle();
  Fields common{{"game_id", "com.quillfern.main"}, {"device", "dev-1"}, {"context", "desktop"}};
  Fields first = common, second = common;
  first["email"] = "ann@b.example";
  second["email"] = "bo@b.example";
  second["name"] = "Bo Peep";
  EXPECT_EQ(sent("subscribe"), (std::vector<Fields>{first, second}));
  auto lines = trace.texts("api");
  // Two lines for each subscription, so index 2 is the sending of the second one, which has a name
  // as well.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[2], "send " + server.base() +
                          "gd/api/subscribe?game_id=com.quillfern.main&device=dev-1&context=desktop&"
                          "email=(not shown)&name=(not shown)");
  for (const auto& line : lines) EXPECT_EQ(line.find("Peep"), std::string::npos) << line;
}

TEST_F(GameDataTest, BeforeInitNothingIsSentAndTheCallerHearsWhy) {
  qf::trace::Capture trace;
  // The plus sign turns each lambda into a plain function pointer. Without it the two would have
  // different types and could not stand in one list.
  for (auto attempt : {+[](QFGameDataAPI& a) { a.logStat(1, "", {}, {}); },
                       +[](QFGameDataAPI& a) { a.subscribe("a@b.example", "", {}, {}); }}) {
    try {
      attempt(api);
      ADD_FAILURE() << "no error";
    } catch (const std::logic_error& e) {
      EXPECT_STREQ(e.what(), "GameData API not initialized");
    }
  }
  // A few turns of the loop give a request sent by mistake the chance to arrive before the server
  // is asked.
  qf::fake::turnLoop(5);
  EXPECT_TRUE(server.requests().empty());
  EXPECT_TRUE(trace.texts("stat").empty());
}

TEST_F(GameDataTest, RepliesReachTheCallersHandlersAndFailuresChangeNothing) {
  start();
  std::vector<std::string> heard;
  auto handlers = [&heard](const std::string& call) {
    return std::pair<IGameDataAPI::Handler, IGameDataAPI::Handler>{
        [&heard, call](const qf::Value& r) { heard.push_back(call + " ok " + r.debugString()); },
        [&heard, call](const qf::Value& r) { heard.push_back(call + " error " + r.get("error").toString()); }};
  };
  // Moves the client from "gd/", where the fixture's own answer accepts every statistic, to the
  // root of the server. The client reads the base anew for each call, so this works after init
  // too.
  servers.setBase(MakerServer::GameData, server.base());
  auto [ok1, err1] = handlers("subscribe");
  api.subscribe("nobody", "", ok1, err1);
  settle();
  // The fault holds for one request, so the first statistic fails and the same one sent again
  // succeeds.
  server.fault("/api/logStat", Fault::ServerError, 1);
  auto [ok2, err2] = handlers("stat");
  api.logStat(3, "", ok2, err2);
  settle();
  auto [ok3, err3] = handlers("stat");
  api.logStat(3, "", ok3, err3);
  settle();
  EXPECT_EQ(heard, (std::vector<std::string>{"subscribe error bad email", "stat error HTTP 500",
                                             R"(stat ok {"result":"ok"})"}));
  // Neither the refused subscription nor the server error may alter the fields that later calls
  // carry.
  EXPECT_EQ(api.gameId, "com.quillfern.main");
  EXPECT_EQ(queryFields(server.requests().back()), stat("com.quillfern.main", "3"));
}

class ComboGameTest : public GameDataTest {
protected:
  void advance(std::int64_t ms) { qf::Loop::instance().advance(ms); }
  // Settling at once keeps the server's order equal to the call order, which the comparisons of
  // whole lists rely on.
  void logAndSettle(int code) {
    api.logStat(code, "", {}, {});
    settle();
  }
  std::vector<std::string> warnings() {
    return recording.calls.of("host.textDebug([QFGameDataAPI]");
  }
};

TEST_F(ComboGameTest, APickerGameCarriesItsIdFromReadyToQuitAndReportsWholeSeconds) {
  start(true);
  logAndSettle(3);
  api.comboGameLoaded("com.quillfern.bubble");
  settle();
  logAndSettle(9);
  // One millisecond short of a minute, so rounding up would report 60 instead of 59.
  advance(59999);
  api.unloadComboGame();
  settle();
  logAndSettle(3);
  // The load statistic still goes out under the main game. Only calls between it and the unload
  // carry the picker game's id, and the unload is again under the main one.
  EXPECT_EQ(sent(), (std::vector<Fields>{
                        stat("com.quillfern.main", "3"),
                        stat("com.quillfern.main", "31", "com.quillfern.bubble"),
                        stat("com.quillfern.bubble", "9"),
                        stat("com.quillfern.main", "32", "com.quillfern.bubble,59"),
                        stat("com.quillfern.main", "3"),
                    }));
  EXPECT_TRUE(warnings().empty());
}

TEST_F(ComboGameTest, ASecondReadyWithoutQuitWarnsAndRestartsTheClockForTheNewGame) {
  start(true);
  api.comboGameLoaded("com.quillfern.a");
  settle();
  advance(5000);
  api.comboGameLoaded("com.quillfern.b");
  settle();
  advance(2500);
  api.unloadComboGame();
  settle();
  // The second load is sent under game a, which was still in force, and no unload is reported for
  // a. The time counts from the second load: 2500 ms gives 2, where a clock left running from the
  // first would give 7.
  EXPECT_EQ(sent(), (std::vector<Fields>{
                        stat("com.quillfern.main", "31", "com.quillfern.a"),
                        stat("com.quillfern.a", "31", "com.quillfern.b"),
                        stat("com.quillfern.main", "32", "com.quillfern.b,2"),
                    }));
  EXPECT_EQ(warnings().size(), 1u);
}

TEST_F(ComboGameTest, QuitWithoutReadyAndSingleGameBuildsSendNothing) {
  start(true);
  // No game was reported ready, so there is nothing to time and the call returns before it logs.
  api.unloadComboGame();
  qf::fake::turnLoop(5);
  EXPECT_TRUE(server.requests().empty());

  // A second init on the same client turns the picker build off; both calls below then return at
  // once and leave the game id alone.
  start(false);
  api.comboGameLoaded("com.quillfern.a");
  api.unloadComboGame();
  qf::fake::turnLoop(5);
  EXPECT_TRUE(server.requests().empty());
  EXPECT_EQ(api.gameId, "com.quillfern.main");
}

} // namespace
} // namespace services

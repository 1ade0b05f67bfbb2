// The fake maker server as a real client (qf::HttpRequest) sees it.
#include "fake_maker_server.hpp"
#include "game_data_answers.hpp"
#include "turn_loop.hpp"

#include "services/port/server_addresses.hpp"

#include "qf/http.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace qf::fake {
namespace {

// What one request brought back. The outcome starts as Cancelled, so a check for Ok or IoError
// cannot pass on a callback that never ran.
struct Result {
  bool delivered = false;
  HttpOutcome outcome = HttpOutcome::Cancelled;
  HttpResponse response;
  // The running byte counts from the progress callback, in order; the callback's second number is
  // ignored.
  std::vector<std::int64_t> progress;
};

class FakeMakerServerTest : public ::testing::Test {
protected:
  void SetUp() override {
    server.answer("/api/thing", [](const ReceivedRequest&) {
      return Reply{200, R"({"answer":"a reply long enough for several chunks"})", "application/json"};
    });
  }
  // A request still pending here would reach into the next test, so leaving one behind fails the
  // test that sent it.
  void TearDown() override { EXPECT_EQ(HttpRequest::pendingCount(), 0u); }

  // Makes an asynchronous request look synchronous: it sends, then runs the turn loop until the
  // completion callback has filled the result. Targets have no leading slash because the server's
  // base already ends in one.
  Result fetch(const std::string& target, HttpOptions options = {}, HttpMethod method = HttpMethod::Get,
               HttpHeaders headers = {}, std::string body = {}) {
    Result r;
    HttpRequest::send(
        method, server.base() + target, std::move(headers), Bytes(body.begin(), body.end()),
        [&r](HttpOutcome outcome, const HttpResponse& response) {
          r.delivered = true;
          r.outcome = outcome;
          r.response = response;
        },
        [&r](std::int64_t received, std::int64_t) { r.progress.push_back(received); }, options);
    // EXPECT and not ASSERT, since a fatal assertion needs a function that returns void.
    EXPECT_TRUE(turnLoopUntil([&] { return r.delivered; })) << target;
    return r;
  }

  FakeMakerServer server;
};

// Must stay equal to the reply set up in the fixture, as tests compare whole bodies with it.
const std::string THING = R"({"answer":"a reply long enough for several chunks"})";

TEST_F(FakeMakerServerTest, RecordsEachRequestWholeAndInOrder) {
  fetch("api/thing?b=2&a=%26%3D%20x");
  fetch("api/other", {}, HttpMethod::Post, {{"X-First", "1"}, {"Content-Type", "application/json"}}, "{\"k\":1}");

  auto all = server.requests();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].method, "GET");
  EXPECT_EQ(all[0].path, "/api/thing");
  // The raw pairs keep the order and escapes as sent, b before a. The decoded fields are a map, so
  // they sort by name, and "%26%3D%20x" becomes "&= x".
  EXPECT_EQ(rawQueryPairs(all[0]), (std::vector<std::string>{"b=2", "a=%26%3D%20x"}));
  EXPECT_EQ(queryFields(all[0]), (std::map<std::string, std::string>{{"a", "&= x"}, {"b", "2"}}));
  EXPECT_EQ(all[1].method, "POST");
  EXPECT_EQ(all[1].body, "{\"k\":1}");
  // Headers are searched by position, so that the test can also check that X-First kept its place
  // ahead of Content-Type.
  auto first = std::find_if(all[1].headers.begin(), all[1].headers.end(), [](auto& h) { return h.first == "X-First"; });
  auto type = std::find_if(all[1].headers.begin(), all[1].headers.end(), [](auto& h) { return h.first == "Content-Type"; });
  ASSERT_NE(first, all[1].headers.end());
  EXPECT_LT(first, type);
  EXPECT_EQ(server.requests("/api/other").size(), 1u);
}

TEST_F(FakeMakerServerTest, AnswersItsPathsAndNothingElse) {
  Result answered = fetch("api/thing");
  EXPECT_EQ(answered.outcome, HttpOutcome::Ok);
  EXPECT_EQ(answered.response.status, 200);
  EXPECT_EQ(answered.response.text(), THING);
  EXPECT_EQ(fetch("api/nothing").response.status, 404);
}

TEST_F(FakeMakerServerTest, EachFaultReachesTheClientAsItWouldFromARealServer) {
  // A reply with status 500 still has the outcome Ok, because an answer did arrive. The dropped
  // connection is the failure case, with status 0 and no body.
  struct Case {
    Fault fault;
    HttpOutcome outcome;
    int status;
    std::string body;
  } cases[] = {
      {Fault::Drop, HttpOutcome::IoError, 0, ""},
      {Fault::ServerError, HttpOutcome::Ok, 500, "internal server error"},
      {Fault::NotJson, HttpOutcome::Ok, 200, "<html><body>maintenance</body></html>"},
      {Fault::Empty, HttpOutcome::Ok, 200, ""},
  };
  for (const Case& c : cases) {
    // Set anew for each case, replacing the fault before it.
    server.fault("/api/thing", c.fault);
    Result r = fetch("api/thing");
    EXPECT_EQ(r.outcome, c.outcome) << int(c.fault);
    EXPECT_EQ(r.response.status, c.status) << int(c.fault);
    EXPECT_EQ(r.response.text(), c.body) << int(c.fault);
  }
  // Four cases, four recorded requests: even the one whose connection was dropped counts as
  // received.
  EXPECT_EQ(server.requests("/api/thing").size(), std::size(cases));
}

TEST_F(FakeMakerServerTest, WithoutContentLengthTheWholeAnswerArrivesEndedByTheClose) {
  server.fault("/api/thing", Fault::NoContentLength);
  Result r = fetch("api/thing");
  EXPECT_EQ(r.outcome, HttpOutcome::Ok);
  EXPECT_EQ(r.response.text(), THING);
  // With neither a length nor chunked encoding, the closing of the connection is what marks the
  // end of the body.
  EXPECT_FALSE(r.response.header("Content-Length"));
  EXPECT_FALSE(r.response.header("Transfer-Encoding"));
}

TEST_F(FakeMakerServerTest, SlowChunksDeliverTheWholeAnswerPieceByPiece) {
  server.fault("/api/thing", Fault::SlowChunks);
  Result r = fetch("api/thing");
  EXPECT_EQ(r.outcome, HttpOutcome::Ok);
  EXPECT_EQ(r.response.text(), THING);
  EXPECT_EQ(r.response.header("Transfer-Encoding"), "chunked");
  std::set<std::int64_t> distinct(r.progress.begin(), r.progress.end());
  // A report of zero bytes is no piece of the body, so it is removed before counting. Three
  // different totals show that the body came in several steps.
  distinct.erase(0);
  EXPECT_GE(distinct.size(), 3u);
}

TEST_F(FakeMakerServerTest, SilentRequestsRunIntoTheClientsTimeOutOrAnswerWhenReleased) {
  server.fault("/api/thing", Fault::Silent);
  // A short limit keeps the test quick; the silent server would otherwise hold the request open.
  Result timedOut = fetch("api/thing", HttpOptions{.timeoutMs = 200});
  EXPECT_EQ(timedOut.outcome, HttpOutcome::IoError);

  Result late;
  // Sent directly and not through fetch, which would wait for the answer this test means to hold
  // back.
  HttpRequest::get(server.base() + "api/thing", [&late](HttpOutcome outcome, const HttpResponse& response) {
    late.delivered = true;
    late.outcome = outcome;
    late.response = response;
  });
  // The timed-out request was the first, so a count of two means that the second has reached the
  // server. Without this wait, the check below could pass merely because nothing had arrived yet.
  ASSERT_TRUE(turnLoopUntil([&] { return server.requests().size() == 2; }));
  // Gives a wrongly sent answer the chance to arrive before the test claims that there is none.
  turnLoop(10);
  EXPECT_FALSE(late.delivered);
  server.releaseSilent("/api/thing");
  ASSERT_TRUE(turnLoopUntil([&] { return late.delivered; }));
  EXPECT_EQ(late.response.text(), THING);
}

TEST_F(FakeMakerServerTest, ACountedFaultEndsAfterItsRequestsAndNoneEndsAnyFault) {
  // With a count of 2 the first two requests get 500 and the third gets the normal 200.
  server.fault("/api/thing", Fault::ServerError, 2);
  EXPECT_EQ(fetch("api/thing").response.status, 500);
  EXPECT_EQ(fetch("api/thing").response.status, 500);
  EXPECT_EQ(fetch("api/thing").response.status, 200);

  // Without a count the fault stays until it is replaced, here by None.
  server.fault("/api/thing", Fault::Empty);
  EXPECT_EQ(fetch("api/thing").response.text(), "");
  server.fault("/api/thing", Fault::None);
  EXPECT_EQ(fetch("api/thing").response.text(), THING);
}

TEST(FakeMakerServerAddresses, EveryMakerServerPointsHere) {
  FakeMakerServer server;
  services::ServerAddresses addresses = server.allMakerServers();
  std::string base = server.base();
  EXPECT_TRUE(base.starts_with("http://127.0.0.1:")) << base;
  EXPECT_TRUE(base.ends_with("/")) << base;
  // The comparison is exact, so the trailing slash counts too.
  for (auto which : {services::MakerServer::DeviceStore, services::MakerServer::GameData, services::MakerServer::Coins,
                     services::MakerServer::MoreGames, services::MakerServer::DailyFiles, services::MakerServer::HouseAds})
    EXPECT_EQ(addresses.base(which), base);
}

class GameDataAnswers : public FakeMakerServerTest {
protected:
  // Replaces the base SetUp without calling it, so "/api/thing" has no answer in these tests. The
  // inherited TearDown still checks for pending requests.
  void SetUp() override { installGameDataAnswers(server); }
};

// The table pairs a target with its exact reply: leaving out game_id gives "missing game_id",
// while a value that is present but unusable, such as stat=x, gives "bad stat".
TEST_F(GameDataAnswers, CompleteCallsAreTakenAndIncompleteOnesRefusedByName) {
  struct Case {
    std::string target, reply;
  } cases[] = {
      {"api/logStat?game_id=g&device=d&context=c&stat=8", R"({"result":"ok"})"},
      {"api/logStat?game_id=g&device=d&context=c&stat=6&data=a%26b", R"({"result":"ok"})"},
      {"api/logStat?device=d&context=c&stat=8", R"({"error":"missing game_id"})"},
      {"api/logStat?game_id=g&device=d&context=c&stat=x", R"({"error":"bad stat"})"},
      {"api/subscribe?game_id=g&device=d&context=c&email=a%40b.example", R"({"result":"ok"})"},
      {"api/subscribe?game_id=g&device=d&email=a%40b.example", R"({"error":"missing context"})"},
      {"api/subscribe?game_id=g&device=d&context=c&email=nobody", R"({"error":"bad email"})"},
  };
  for (const Case& c : cases) EXPECT_EQ(fetch(c.target).response.text(), c.reply) << c.target;
}

} // namespace
} // namespace qf::fake

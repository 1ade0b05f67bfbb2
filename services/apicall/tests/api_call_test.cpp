// Calls of the "/api/" interface against the fake maker server.
#include "services/apicall/api_call.hpp"

#include "fake_maker_server.hpp"
#include "recording_services.hpp"
#include "turn_loop.hpp"

#include "services/port/host_port.hpp"
#include "services/json/json_values.hpp"

#include "qf/http.hpp"
#include "qf/log.hpp"

#include <gtest/gtest.h>

namespace services {
namespace {

using qf::fake::Fault;
using qf::fake::FakeMakerServer;
using qf::fake::Reply;
using qf::fake::turnLoop;
using qf::fake::turnLoopUntil;

// What one call brought. A dropped reply leaves both lists empty, so any() alone cannot tell that
// such a call has ended.
struct Outcome {
  std::vector<qf::Value> successes, errors;
  bool any() const { return !successes.empty() || !errors.empty(); }
};

class APICallTest : public ::testing::Test {
protected:
  // A transfer left open would carry handlers that refer to locals of a finished test, so each
  // test has to see its calls through to the end.
  void TearDown() override { EXPECT_EQ(qf::HttpRequest::pendingCount(), 0u); }

  // The answer stays in place for later requests, so one setting serves several calls.
  void answerWith(std::string body) {
    server.answer("/api/thing", [body](const qf::fake::ReceivedRequest&) {
      return Reply{200, body, "application/json"};
    });
  }

  // The handlers hold `outcome` by reference, so it must live until the reply has come. Attaching
  // them after send() is in time because no reply is handled before the loop turns.
  std::shared_ptr<APICall> call(Outcome& outcome, const APIFields& fields = {{"k", "v"}},
                                APICall::ErrorKey errorKey = APICall::ErrorKey::Present) {
    auto made = APICall::send(*recording.port, server.base(), "thing", fields, errorKey);
    made->onSuccess([&outcome](const qf::Value& reply) { outcome.successes.push_back(reply); })
        .onError([&outcome](const qf::Value& reply) { outcome.errors.push_back(reply); });
    return made;
  }

  // Makes one call and waits until it was handled, or (when no handler is
  // due) until the server saw it and the reply had time to arrive.
  Outcome callAndWait(const APIFields& fields = {{"k", "v"}}, APICall::ErrorKey errorKey = APICall::ErrorKey::Present) {
    Outcome outcome;
    // The server keeps its list of requests for the whole test, so a test that calls in a loop has
    // to compare with the count from before.
    std::size_t before = server.requests().size();
    call(outcome, fields, errorKey);
    // The second condition ends the wait for replies that are dropped, where no handler will ever
    // be called.
    EXPECT_TRUE(turnLoopUntil([&] { return outcome.any() || qf::HttpRequest::pendingCount() == 0; }));
    // Exactly one more request also shows that a failed call was not tried again.
    EXPECT_EQ(server.requests().size(), before + 1);
    return outcome;
  }

  fakes::RecordingServices recording;
  FakeMakerServer server;
};

TEST(APICallAddress, KeysAndValuesAreEncodedAsURIComponents) {
  // These are the characters that stay as they are.
  EXPECT_EQ(APICall::encodeComponent("AZaz09-_.!~*'()"), "AZaz09-_.!~*'()");
  EXPECT_EQ(APICall::encodeComponent("a b&c=d/e?f#g+h%"), "a%20b%26c%3Dd%2Fe%3Ff%23g%2Bh%25");
  // Encoding works on bytes, so one letter of two UTF-8 bytes becomes two escapes.
  EXPECT_EQ(APICall::encodeComponent("\xC3\xA9"), "%C3%A9");
  // The "=" and "&" inside the value are escaped; left bare, they would read as a further field.
  EXPECT_EQ(APICall::addressOf("http://h/", "logStat", {{"game_id", "g 1"}, {"stat", "6"}, {"data", "a=b&c"}}),
            "http://h/api/logStat?game_id=g%201&stat=6&data=a%3Db%26c");
  EXPECT_EQ(APICall::addressOf("http://h/", "ping", {}), "http://h/api/ping?");
}

TEST(APICallAddress, ThePlayersAndLoginsValuesAreNotShown) {
  // Only the listed keys are masked, so game_id keeps its value, and the marker appears as plain
  // text without escapes.
  EXPECT_EQ(APICall::shownAddressOf("http://h/", "subscribe",
                                    {{"game_id", "g"}, {"email", "a@b.example"}, {"name", "Ann"}, {"auth", "T0KEN"}}),
            "http://h/api/subscribe?game_id=g&email=(not shown)&name=(not shown)&auth=(not shown)");
  EXPECT_EQ(APICall::shownAddressOf("http://h/", "loginFromDevice", {{"device", "d"}, {"install_secret", "0f1e"}}),
            "http://h/api/loginFromDevice?device=d&install_secret=(not shown)");
}

TEST_F(APICallTest, SendsOneBareGetOfTheAddressAtOnce) {
  answerWith(R"({"ok":1})");
  Outcome outcome;
  // The returned pointer is kept only to read the address; the call would live without it.
  auto made = call(outcome, {{"game_id", "com.x"}, {"data", "a&b=c"}});
  EXPECT_EQ(made->address(), server.base() + "api/thing?game_id=com.x&data=a%26b%3Dc");
  EXPECT_FALSE(outcome.any()) << "handled inside the call that sent";
  ASSERT_TRUE(turnLoopUntil([&] { return outcome.any(); }));

  auto sent = server.requests();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].method, "GET");
  EXPECT_EQ(sent[0].target, "/api/thing?game_id=com.x&data=a%26b%3Dc");
  EXPECT_EQ(sent[0].body, "");
  // A GET without a body should not announce a type for one.
  EXPECT_EQ(sent[0].header("Content-Type"), "");
  // Decoding on the server's side gives back the value as it was before encoding.
  EXPECT_EQ(qf::fake::queryFields(sent[0]).at("data"), "a&b=c");
}

// The two flags give the expected result under Present and under NotNull. They differ only for the
// bodies where "error" is null; false counts as an error under both rules.
TEST_F(APICallTest, RepliesGoToTheHandlerTheirErrorKeyNames) {
  // Under the rule of the coins server only an "error" other than null fails.
  struct Case {
    std::string body;
    bool success, successUnlessNotNull;
  } cases[] = {
      {R"({"result":"ok","n":[1,2.5]})", true, true},
      {R"({"error":"no such game"})", false, false},
      {R"({"error":null})", false, true},
      {R"({"error":null,"result":"ok"})", false, true},
      {R"({"error":false,"result":"ok"})", false, false},
      {R"([1,2])", true, true},
      {R"({"nested":{"error":"deeper keys do not count"}})", true, true},
  };
  for (const Case& c : cases) {
    answerWith(c.body);
    // Each body is sent twice, so that the rule is the only thing that changes between the two
    // calls.
    for (auto rule : {APICall::ErrorKey::Present, APICall::ErrorKey::NotNull}) {
      bool success = rule == APICall::ErrorKey::Present ? c.success : c.successUnlessNotNull;
      Outcome outcome = callAndWait({{"k", "v"}}, rule);
      ASSERT_EQ(outcome.successes.size(), success ? 1u : 0u) << c.body;
      ASSERT_EQ(outcome.errors.size(), success ? 0u : 1u) << c.body;
      // The whole reply, as it came (debugString writes JSON's form).
      EXPECT_EQ((success ? outcome.successes : outcome.errors)[0].debugString(), c.body);
    }
  }
}

TEST_F(APICallTest, TheWholeErrorReplyReachesOnError) {
  answerWith(R"({"error":"bad email","field":"email"})");
  Outcome outcome = callAndWait();
  ASSERT_EQ(outcome.errors.size(), 1u);
  EXPECT_EQ(outcome.errors[0].get("error").text(), "bad email");
  EXPECT_EQ(outcome.errors[0].get("field").text(), "email");
}

TEST_F(APICallTest, EachFaultOfTheServerEndsTheCallByTheRules) {
  answerWith(R"({"result":"ok"})");
  // A body that is empty or no JSON comes with a good status but cannot be read, so neither
  // handler is due. A dropped connection has no status to name, and its expected text is left
  // empty.
  struct Case {
    Fault fault;
    bool success, error;
    std::string errorText; // a part of it
  } cases[] = {
      {Fault::Drop, false, true, ""},
      {Fault::ServerError, false, true, "HTTP 500"},
      {Fault::NotJson, false, false, ""},
      {Fault::Empty, false, false, ""},
      {Fault::NoContentLength, true, false, ""},
      {Fault::SlowChunks, true, false, ""},
  };
  for (const Case& c : cases) {
    // The fault replaces the good answer set above for this one path, so each difference in the
    // result comes from the fault.
    server.fault("/api/thing", c.fault);
    Outcome outcome = callAndWait();
    EXPECT_EQ(outcome.successes.size(), c.success ? 1u : 0u) << int(c.fault);
    ASSERT_EQ(outcome.errors.size(), c.error ? 1u : 0u) << int(c.fault);
    if (c.error) {
      const qf::Value& why = outcome.errors[0].get("error");
      ASSERT_TRUE(why.isText()) << int(c.fault);
      EXPECT_FALSE(why.text().empty()) << int(c.fault);
      // An empty errorText is found in any string, so for such a case only the check above that
      // the text is not empty has weight.
      EXPECT_NE(why.text().find(c.errorText), std::string::npos) << why.text();
    }
  }
}

TEST_F(APICallTest, AnUnreachableServerIsAnError) {
  Outcome outcome;
  // The pointer returned by send() is gone at the end of this statement. The handler is still
  // called, because the pending request holds the call.
  APICall::send(*recording.port, "http://127.0.0.1:" + std::to_string(qf::fake::refusingPort()) + "/", "thing", {})
      ->onError([&](const qf::Value& reply) { outcome.errors.push_back(reply); });
  ASSERT_TRUE(turnLoopUntil([&] { return outcome.any(); }));
  EXPECT_TRUE(outcome.errors[0].get("error").isText());
}

TEST_F(APICallTest, APlaceholderServerIsNeverAskedAndTheCallFailsOnALaterTurn) {
  Outcome outcome;
  APICall::send(*recording.port, "https://gamedata.quillfern.example/", "thing", {})
      ->onError([&](const qf::Value& reply) { outcome.errors.push_back(reply); });
  // No transfer was opened at all; the failure is only a task posted to the loop.
  EXPECT_EQ(qf::HttpRequest::pendingCount(), 0u);
  // Had the failure been delivered inside send(), the handler attached after it would have missed
  // it.
  EXPECT_FALSE(outcome.any());
  ASSERT_TRUE(turnLoopUntil([&] { return outcome.any(); }));
  EXPECT_EQ(outcome.errors[0].get("error").text(), "no server configured");
}

TEST_F(APICallTest, ASilentServerCallsNothingUntilItsLateReplyComes) {
  answerWith(R"({"result":"late"})");
  server.fault("/api/thing", Fault::Silent);
  Outcome outcome;
  call(outcome);
  // Waits until the request has reached the server, so that the silence tested next is the
  // server's and not a request still under way.
  ASSERT_TRUE(turnLoopUntil([&] { return server.requests().size() == 1; }));
  turnLoop(10);
  EXPECT_FALSE(outcome.any());
  // The late reply must be let through, also because TearDown expects no open transfer.
  server.releaseSilent("/api/thing");
  ASSERT_TRUE(turnLoopUntil([&] { return outcome.any(); }));
  // A long wait does not turn the call into an error; its reply is handled like one that came at
  // once.
  EXPECT_EQ(outcome.successes.at(0).get("result").text(), "late");
}

// A JSON object of exactly `size` bytes.
std::string replyOfSize(std::size_t size) {
  // The frame takes 8 and 2 bytes, so `size` must be at least 10; a size of 12 leaves room for two
  // "x".
  const std::string open = R"({"pad":")", close = R"("})";
  return open + std::string(size - open.size() - close.size(), 'x') + close;
}

TEST_F(APICallTest, AReplyUpToTheJsonLimitIsReadAndALongerOneIsCutOffAsItArrives) {
  // The limit itself is still allowed, and the next size up, one byte more, is the first to be
  // refused.
  answerWith(replyOfSize(MAX_JSON_BYTES));
  EXPECT_EQ(callAndWait().successes.size(), 1u);

  // Started after the first call, so that the trace holds only the lines of the reply that is too
  // long.
  qf::trace::Capture trace;
  answerWith(replyOfSize(MAX_JSON_BYTES + 1));
  EXPECT_FALSE(callAndWait().any());
  EXPECT_EQ(trace.texts("api").back(),
            "thing reply dropped: reply longer than " + std::to_string(MAX_JSON_BYTES) + " bytes");
}

TEST_F(APICallTest, AReplyTooDeepIsNotRead) {
  // This is well-formed JSON and far below the size limit, so its 100 levels are the only reason
  // to refuse it.
  answerWith(std::string(100, '[') + std::string(100, ']'));
  EXPECT_FALSE(callAndWait().any());
}

// Covers finish() with both handlers unset. With nothing to record the end of a call, the test can
// only wait until no transfer is pending.
TEST_F(APICallTest, CallsWithoutHandlersEndQuietly) {
  answerWith(R"({"result":"ok"})");
  APICall::send(*recording.port, server.base(), "thing", {});
  server.fault("/api/thing", Fault::Drop);
  APICall::send(*recording.port, server.base(), "thing", {});
  ASSERT_TRUE(turnLoopUntil([&] { return qf::HttpRequest::pendingCount() == 0; }));
  EXPECT_EQ(server.requests().size(), 2u);
}

TEST_F(APICallTest, TraceAndDebugLineKeepThePlayersValuesOut) {
  answerWith(R"({"result":"ok"})");
  qf::trace::Capture trace;
  // The email and the name are distinctive enough to be searched for in the trace afterwards.
  Outcome outcome = callAndWait({{"game_id", "g"}, {"email", "ann@b.example"}, {"name", "Ann Other"}});
  ASSERT_EQ(outcome.successes.size(), 1u);
  std::string shown = server.base() + "api/thing?game_id=g&email=(not shown)&name=(not shown)";
  EXPECT_EQ(trace.texts("api"), (std::vector<std::string>{"send " + shown, "thing success"}));
  // Comparing the whole list also shows that the call wrote just one debug line.
  EXPECT_EQ(recording.calls.of("host.textDebug"), (std::vector<std::string>{"host.textDebug([APICall] " + shown + ")"}));
  // Looks through the lines of all captured categories, not just "api", since a layer below could
  // write the address as well.
  for (const auto& line : trace.lines()) {
    EXPECT_EQ(line.text.find("ann"), std::string::npos) << line.category << " " << line.text;
    EXPECT_EQ(line.text.find("Other"), std::string::npos) << line.category << " " << line.text;
  }
  // The server still gets them.
  EXPECT_EQ(qf::fake::queryFields(server.requests().at(0)).at("email"), "ann@b.example");
}

} // namespace
} // namespace services

// HTTP requests against real servers on 127.0.0.1.
#include "fake_server.hpp"
#include "turn_loop.hpp"
#include "qf/http.hpp"
#include "qf/internal/unload.hpp"
#include "qf/log.hpp"
#include "qf/loop.hpp"
#include "qf/script_driver.hpp"
#include "qf/stage.hpp"

#include <gtest/gtest.h>


using namespace qf;
using fake::FakeServer;
using fake::Reply;

namespace {

// Sends HTTP requests through the event loop to small servers run by the tests, and checks
// outcomes, responses, progress, cancelling and tracing. The usual path is to register a reply on
// the server under a path, send a request whose completion fills a Result, turn the loop until
// that Result is marked delivered, and then compare. Completions run only while the loop turns, so
// a test decides when they can arrive. The number of pending requests is shared by all tests, and
// the fixture wants it back at zero after each one.
Bytes bytesOf(std::string_view s) { return Bytes(s.begin(), s.end()); }

// Starts out undelivered and Cancelled, so a request whose completion never ran cannot be taken
// for one that ended Ok.
struct Result {
  bool delivered = false;
  HttpOutcome outcome = HttpOutcome::Cancelled;
  HttpResponse response;
};

class HttpTest : public ::testing::Test {
protected:
  // The count is static and outlives the fixture: a request left over here would also upset the
  // exact counts that later tests expect.
  void TearDown() override { EXPECT_EQ(HttpRequest::pendingCount(), 0u); }

  // The completion keeps a reference to r, so r must live until the request is delivered or
  // cancelled. The response is copied because the completion only gets a reference to it.
  static HttpRequest::Completion into(Result& r) {
    return [&r](HttpOutcome outcome, const HttpResponse& response) {
      r.delivered = true;
      r.outcome = outcome;
      r.response = response;
    };
  }

  Result fetch(HttpMethod method, const std::string& url, HttpHeaders headers = {}, Bytes body = {}) {
    Result r;
    HttpHandle h = HttpRequest::send(method, url, std::move(headers), std::move(body), into(r));
    EXPECT_TRUE(fake::turnLoopUntil([&] { return r.delivered; })) << url;
    // If the wait above gave up, the completion still refers to the local r. Cancelling before the
    // return keeps a late reply from writing to an object that is gone.
    h.cancel();
    return r;
  }

  FakeServer server;
};

TEST_F(HttpTest, RepliesCarryStatusHeadersTextAndBytes) {
  Reply page = Reply::text("hello there");
  page.headers = {{"X-Served-By", "fake"}, {"Cache-Control", "no-store"}};
  server.reply("/page", page);
  // The length is spelled out because the data begins with a zero byte: read as a plain C string
  // it would be empty.
  Reply binary{200, std::string("\x00\x01\xfe\xff", 4), "application/octet-stream"};
  server.reply("/blob", binary);

  // The reply was registered as "/page", so the query takes no part in finding it, yet it must
  // still be there in the url of the response.
  Result r = fetch(HttpMethod::Get, server.url("/page?x=1"));
  EXPECT_EQ(r.outcome, HttpOutcome::Ok);
  EXPECT_EQ(r.response.status, 200);
  EXPECT_EQ(r.response.text(), "hello there");
  // Served as "X-Served-By" and asked for in lower case: looking up a header ignores case.
  EXPECT_EQ(r.response.header("x-served-by"), "fake");
  EXPECT_EQ(r.response.header("content-type"), "text/plain");
  EXPECT_EQ(r.response.url, server.url("/page?x=1"));

  Result b = fetch(HttpMethod::Get, server.url("/blob"));
  EXPECT_EQ(b.response.body, (Bytes{0x00, 0x01, 0xfe, 0xff}));
}

TEST_F(HttpTest, PostSendsItsBodyAndHeadersInTheOrderGiven) {
  server.reply("/submit", Reply::text("ok"));
  // The names are in no sorted order and one value is empty, so sorting the headers or dropping
  // empty ones on the way would fail the comparison below.
  HttpHeaders headers{{"X-Zeta", "last letter"}, {"Content-Type", "application/json"}, {"X-Alpha", "first"},
                      {"X-Empty", ""}};
  Result r = fetch(HttpMethod::Post, server.url("/submit"), headers, bytesOf(R"({"score":12})"));
  ASSERT_EQ(r.outcome, HttpOutcome::Ok);

  auto received = server.requests();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].method, "POST");
  EXPECT_EQ(received[0].body, R"({"score":12})");
  // A client also sends headers of its own, such as Host, so only the names used above are kept.
  // Comparing the lists checks their order too.
  HttpHeaders ours;
  for (auto& [name, value] : received[0].headers)
    if (name.starts_with("X-") || name == "Content-Type") ours.emplace_back(name, value);
  EXPECT_EQ(ours, headers);
  // With "Expect: 100-continue" a client holds its body back until the server gives an interim
  // answer; the request must go out without it.
  EXPECT_EQ(received[0].header("Expect"), "");
}

TEST_F(HttpTest, RedirectsAreFollowedAndOnlyTheLastResponseCounts) {
  Reply moved = Reply::redirect("/new");
  moved.headers.emplace_back("X-Old", "yes");
  server.reply("/old", moved);
  server.reply("/new", Reply::text("moved here"));
  // Points to itself, so following it would never end: the client has to give up and report an
  // IoError.
  server.reply("/loop", Reply::redirect("/loop"));

  Result r = fetch(HttpMethod::Get, server.url("/old"));
  EXPECT_EQ(r.outcome, HttpOutcome::Ok);
  EXPECT_EQ(r.response.text(), "moved here");
  EXPECT_EQ(r.response.url, server.url("/new"));
  // The redirect carried this header and the final response did not, so finding it would mean that
  // the headers of both were mixed.
  EXPECT_FALSE(r.response.header("X-Old"));

  EXPECT_EQ(fetch(HttpMethod::Get, server.url("/loop")).outcome, HttpOutcome::IoError);
}

TEST_F(HttpTest, FailuresAreToldApart) {
  fake::GarbageServer garbage;
  server.reply("/broken", Reply::text("it broke", 500));
  Reply cut = Reply::text(std::string(1000, 'x'));
  cut.closeEarly = true;
  server.reply("/cut", cut);
  server.reply("/to-ftp", Reply::redirect("ftp://127.0.0.1/file"));
  std::string plainPort = std::to_string(server.port());

  // The outcome tells whether a response arrived, not whether the server succeeded, so status 500
  // is Ok. IoError covers exchanges that break off or make no sense. SecurityError covers refused
  // schemes, also when reached by a redirect, header values with line breaks, and a failed TLS
  // handshake, made here by speaking https to a plain HTTP port.
  struct Case {
    std::string name, url;
    HttpHeaders headers;
    HttpOutcome outcome;
  } cases[] = {
      {"server error is a response", server.url("/broken"), {}, HttpOutcome::Ok},
      {"connection closed early", server.url("/cut"), {}, HttpOutcome::IoError},
      {"garbage instead of HTTP", garbage.url("/"), {}, HttpOutcome::IoError},
      {"connection refused", "http://127.0.0.1:" + std::to_string(fake::refusingPort()) + "/", {}, HttpOutcome::IoError},
      {"other scheme", "ftp://127.0.0.1:" + plainPort + "/", {}, HttpOutcome::SecurityError},
      {"local file", "file:///etc/passwd", {}, HttpOutcome::SecurityError},
      {"no scheme", "127.0.0.1:" + plainPort + "/", {}, HttpOutcome::SecurityError},
      {"TLS handshake fails", "https://127.0.0.1:" + plainPort + "/", {}, HttpOutcome::SecurityError},
      {"redirect to another scheme", server.url("/to-ftp"), {}, HttpOutcome::SecurityError},
      {"header injection", server.url("/broken"), {{"X-Note", "a\r\nX-Injected: 1"}}, HttpOutcome::SecurityError},
  };
  for (auto& c : cases) {
    Result r = fetch(HttpMethod::Get, c.url, c.headers);
    EXPECT_EQ(toString(r.outcome), std::string(toString(c.outcome))) << c.name << ": " << r.response.error;
    if (c.outcome != HttpOutcome::Ok) {
      // A failure explains itself in the error text and leaves the status at 0, even when a server
      // did answer first, as in the redirect to ftp.
      EXPECT_FALSE(r.response.error.empty()) << c.name;
      EXPECT_EQ(r.response.status, 0) << c.name;
    }
  }
  EXPECT_EQ(fetch(HttpMethod::Get, server.url("/broken")).response.text(), "it broke");
}

TEST_F(HttpTest, LateRepliesArriveOnlyAfterRelease) {
  Reply slow = Reply::text("finally");
  slow.late = true;
  server.reply("/slow", slow);
  Result r;
  // The returned handle is dropped at once and the reply must still arrive: letting go of a handle
  // does not cancel its request.
  HttpRequest::get(server.url("/slow"), into(r));
  // Without this wait, the check that nothing was delivered could pass merely because the request
  // had not reached the server yet.
  ASSERT_TRUE(fake::turnLoopUntil([&] { return server.requests().size() == 1; }));
  fake::turnLoop(20);
  EXPECT_FALSE(r.delivered);

  server.release("/slow");
  ASSERT_TRUE(fake::turnLoopUntil([&] { return r.delivered; }));
  EXPECT_EQ(r.response.text(), "finally");
}

// A script on the manual clock waits for replies with "settle", also for
// requests that a reply's handler sends, while time stands still.
TEST_F(HttpTest, ASettlingScriptWaitsForEveryReplyWithTheClockStill) {
  Loop::instance().useManualClock();
  server.reply("/first", Reply::text("one"));
  server.reply("/second", Reply::text("two"));
  Result first, second;
  HttpRequest::get(server.url("/first"), [&](HttpOutcome outcome, const HttpResponse& response) {
    into(first)(outcome, response);
    HttpRequest::get(server.url("/second"), into(second));
  });
  Stage stage(100, 100);
  ScriptDriver driver(stage);
  std::int64_t before = Loop::instance().clock().nowMs();
  ASSERT_TRUE(driver.run("settle")) << driver.error();
  EXPECT_EQ(first.response.text(), "one");
  EXPECT_EQ(second.response.text(), "two");
  EXPECT_EQ(HttpRequest::pendingCount(), 0u);
  EXPECT_EQ(Loop::instance().clock().nowMs(), before);

  // The command takes no number; a script that gives it one fails instead of having the number
  // ignored.
  EXPECT_FALSE(ScriptDriver(stage).run("settle 5"));
}

TEST_F(HttpTest, ProgressCountsUpToTheAnnouncedSizeBeforeCompletion) {
  const std::size_t size = 300000;
  server.reply("/big", Reply::text(std::string(size, 'b')));
  std::vector<std::pair<std::int64_t, std::int64_t>> progress;
  Result r;
  HttpRequest::send(
      HttpMethod::Get, server.url("/big"), {}, {}, into(r),
      [&](std::int64_t received, std::int64_t total) {
        // Completion comes last: a progress report after it would be an error.
        EXPECT_FALSE(r.delivered);
        progress.emplace_back(received, total);
      });
  ASSERT_TRUE(fake::turnLoopUntil([&] { return r.delivered; }));
  // back() needs at least one report. The last one must read 300000 of 300000, and the counts must
  // grow strictly, so a report without new bytes fails as well.
  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(progress.back(), (std::pair<std::int64_t, std::int64_t>(size, size)));
  for (std::size_t i = 1; i < progress.size(); ++i) EXPECT_GT(progress[i].first, progress[i - 1].first);
}

TEST_F(HttpTest, ABodyPastItsLimitEndsAsAnIoErrorAndOneWithinItArrivesWhole) {
  server.reply("/big", Reply::text(std::string(300000, 'b')));
  // The limit is inclusive: 300000 bytes fail against 1000, while a body of exactly 1000 passes.
  HttpOptions limited;
  limited.maxBodyBytes = 1000;
  Result over;
  HttpRequest::send(HttpMethod::Get, server.url("/big"), {}, {}, into(over), {}, limited);
  ASSERT_TRUE(fake::turnLoopUntil([&] { return over.delivered; }));
  EXPECT_EQ(over.outcome, HttpOutcome::IoError);
  // No partial body is handed over. Since other failures are IoErrors too, tooLong is what tells
  // this one apart.
  EXPECT_TRUE(over.response.body.empty());
  EXPECT_NE(over.response.error.find("longer than 1000 bytes"), std::string::npos) << over.response.error;
  EXPECT_TRUE(over.response.tooLong);

  server.reply("/exact", Reply::text(std::string(1000, 'e')));
  Result exact;
  HttpRequest::send(HttpMethod::Get, server.url("/exact"), {}, {}, into(exact), {}, limited);
  ASSERT_TRUE(fake::turnLoopUntil([&] { return exact.delivered; }));
  EXPECT_EQ(exact.outcome, HttpOutcome::Ok);
  EXPECT_EQ(exact.response.body.size(), 1000u);
  EXPECT_FALSE(exact.response.tooLong);
}

TEST_F(HttpTest, CompletionsNeverRunInsideTheSendingCall) {
  server.reply("/quick", Reply::text("q"));
  for (std::string url : {server.url("/quick"), std::string("ftp://127.0.0.1/")}) {
    // The flag turns false only after get has returned, so a completion run inside the call would
    // see it still true. The ftp address matters most here, because it is refused without any
    // network traffic and its result could be known at once.
    bool sending = true, delivered = false;
    HttpRequest::get(url, [&](HttpOutcome, const HttpResponse&) {
      EXPECT_FALSE(sending) << url;
      delivered = true;
    });
    sending = false;
    EXPECT_FALSE(delivered);
    ASSERT_TRUE(fake::turnLoopUntil([&] { return delivered; })) << url;
  }
}

TEST_F(HttpTest, CancelledRequestsDeliverNothing) {
  Reply slow = Reply::text("too late");
  slow.late = true;
  server.reply("/slow", slow);
  Result inFlight, refused;
  HttpHandle a = HttpRequest::get(server.url("/slow"), into(inFlight));
  HttpHandle b = HttpRequest::get("ftp://127.0.0.1/", into(refused));
  // The loop has not turned since the request was sent, so its refusal is still undelivered;
  // cancelling must hold that back too.
  b.cancel();
  ASSERT_TRUE(fake::turnLoopUntil([&] { return server.requests().size() == 1; }));
  EXPECT_TRUE(a.pending());
  a.cancel();
  EXPECT_FALSE(a.pending());
  // Released only after the cancel, so that a real reply is there to be ignored.
  server.release("/slow");
  fake::turnLoop(20);
  EXPECT_FALSE(inFlight.delivered);
  EXPECT_FALSE(refused.delivered);
}

TEST_F(HttpTest, AStoppedModuleGetsNothingWhileTheHostKeepsItsRequests) {
  Reply slow = Reply::text("for a stopped module");
  slow.late = true;
  server.reply("/slow", slow);
  auto stopping = Domain::create("stopping");
  auto unloading = Domain::create("unloading");
  Result toHost, toStopped, toUnloaded;
  HttpRequest::get(server.url("/slow"), into(toHost));
  {
    // A request belongs to the domain in scope when it is sent; the one sent above, outside any
    // scope, is the host's.
    Domain::Scope in(unloading);
    HttpRequest::get(server.url("/slow"), into(toUnloaded));
  }
  {
    Domain::Scope in(stopping);
    HttpRequest::get(server.url("/slow"), into(toStopped));
  }
  ASSERT_TRUE(fake::turnLoopUntil([&] { return server.requests().size() == 3; }));
  stopping->stop();
  dropLoopWorkOf(stopping.get());
  cancelRequestsOf(unloading.get());
  // Two of the three still count, and one is the host's. So one of the modules gets no delivery
  // although its request is still pending.
  EXPECT_EQ(HttpRequest::pendingCount(), 2u);
  server.release("/slow");
  EXPECT_TRUE(fake::turnLoopUntil([&] { return toHost.delivered; }));
  // Gives the other replies time to arrive, which makes the checks below meaningful and lets the
  // pending count reach zero before TearDown.
  fake::turnLoop(20);
  EXPECT_FALSE(toStopped.delivered);
  EXPECT_FALSE(toUnloaded.delivered);
}

TEST_F(HttpTest, TraceShowsEachRequestAndOutcomeWithSecretsMasked) {
  trace::Capture capture;
  server.reply("/api", Reply::text("done"));
  HttpHeaders headers{{"Authorization", "Bearer abc"}, {"X-Api-Key", "k123"}, {"X-Game", "bubble"}};
  // Parameter names are matched whole and without regard to case: "Email" and "name" are masked,
  // while "gameName" stays readable although it contains "name".
  fetch(HttpMethod::Post, server.url("/api?user=bob&access_token=t0k&apiKey=zz&Email=a%40b.example&name=Ann&gameName=g"),
        headers, bytesOf("12345"));
  fetch(HttpMethod::Get, "http://127.0.0.1:" + std::to_string(fake::refusingPort()) + "/gone");

  auto lines = capture.texts("http");
  // Each request leaves two lines, one when it is sent and one with its outcome: 0 and 1 are the
  // POST, 2 and 3 the refused connection.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_NE(lines[0].find("POST " + server.url("/api?user=bob&access_token=***&apiKey=***&Email=***&name=***&gameName=g")),
            std::string::npos)
      << lines[0];
  // Bodies are traced by size only: "12345" shows as 5 bytes, and the reply "done" as 4.
  EXPECT_NE(lines[0].find("[Authorization: ***, X-Api-Key: ***, X-Game: bubble] body 5 bytes"), std::string::npos)
      << lines[0];
  EXPECT_NE(lines[1].find("-> 200, 4 bytes"), std::string::npos) << lines[1];
  EXPECT_NE(lines[3].find("/gone -> io error: "), std::string::npos) << lines[3];
  for (auto& line : lines) {
    EXPECT_EQ(line.find("abc"), std::string::npos) << line;
    EXPECT_EQ(line.find("t0k"), std::string::npos) << line;
  }
}

} // namespace

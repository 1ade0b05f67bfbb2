// The device store's protocol against the fake device-store server: the
// requests it makes, how it takes each kind of reply, the time-out and the
// offline event.
#include "device_store_fixture.hpp"

#include <algorithm>

using qf::fake::Fault;
using qf::fake::ReceivedRequest;
using services::DeviceSharedObject;

namespace {

// Covers each part a merge handles: a plain key, a server-style key placed in subObjects, a
// setting, and a package list whose number must come out as text.
constexpr const char* FULL_REPLY =
    R"({"subObjects":{"air.com.quillfern.test_message":"promo","s.fromServer":"kept"},)"
    R"("serverSettings":{"weights":"a,b"},"packageNames":["com.a",7]})";

// The three store headers of a request, in the order they came.
std::vector<std::string> storeHeaders(const ReceivedRequest& request) {
  std::vector<std::string> out;
  // Searching back from position 0 makes this a prefix test, so headers the HTTP client adds on
  // its own are passed over.
  for (const auto& [name, value] : request.headers)
    if (name.rfind("dso-", 0) == 0) out.push_back(name + ": " + value);
  return out;
}

const std::vector<std::string> HEADERS{"dso-wenx: dev-1", "dso-package: com.quillfern.pkg", "dso-ctx: googleplay"};

} // namespace

TEST_F(DeviceStoreTest, FirstStoreOfADeviceFetchesWithTheThreeHeadersInOrder) {
  open("dev-1", "com.quillfern.pkg", "googleplay");
  waitForAnswers(1);
  auto requests = server.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "GET");
  EXPECT_EQ(requests[0].target, "/");
  EXPECT_EQ(requests[0].body, "");
  EXPECT_EQ(storeHeaders(requests[0]), HEADERS);
  EXPECT_EQ(syncedEvents, 1) << "the server took the headers";
  // The request's block in the debug log.
  auto lines = debugLines();
  std::vector<std::string> block{server.base(), "GET", "3"};
  block.insert(block.end(), HEADERS.begin(), HEADERS.end());
  ASSERT_GE(lines.size(), block.size());
  // Just the start of the log is compared, since the answer may have added lines after it. The "3"
  // is the header count that send writes between the method and the headers.
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + block.size()), block);
}

TEST_F(DeviceStoreTest, WithoutAContextTheHeaderIsSentEmptyAndTheFetchIsMade) {
  open("dev-1", "", "");
  waitForAnswers(1);
  EXPECT_EQ(storeHeaders(server.requests().at(0)),
            (std::vector<std::string>{"dso-wenx: dev-1", "dso-package: ", "dso-ctx: "}));
  EXPECT_EQ(syncedEvents, 1);
}

TEST_F(DeviceStoreTest, ALaterStoreOfTheSameDeviceSharesTheMapAndFetchesNothing) {
  records->setFetchReply("dev-1", R"({"subObjects":{"k":"v"}})");
  auto& first = open("dev-1");
  waitForAnswers(1);
  // This open finds the id already in the run's cache, so its constructor makes no request. The
  // second request awaited below is therefore dev-2's.
  auto& second = open("dev-1");
  auto& other = open("dev-2");
  waitForAnswers(2);
  auto requests = server.requests();
  ASSERT_EQ(requests.size(), 2u) << "only the first store of each device fetches";
  EXPECT_EQ(requests[1].header("dso-wenx"), "dev-2");
  EXPECT_EQ(second.data().find("k")->text(), "v");
  // Both stores hold the same file object, so the change shows through the other one without a
  // flush.
  second.data().set("written", "by the second");
  EXPECT_EQ(first.data().find("written")->text(), "by the second");
  EXPECT_FALSE(other.data().has("k")) << "another device id has its own map";
  // The second store has no time-out of its own: it never goes offline by itself.
  advance(DeviceSharedObject::TIMEOUT_MS);
  EXPECT_FALSE(second.offline());
  // The first store did start a timer, but its merge cancelled it.
  EXPECT_FALSE(first.offline());
}

TEST_F(DeviceStoreTest, DesktopContextGoesOfflineDuringCreationWithoutARequest) {
  int heardAfterCreation = 0;
  // Built directly instead of through open(), so that the listener is plainly attached after the
  // constructor has finished.
  DeviceSharedObject store(*port, servers, "dev-1", "com.quillfern.pkg", "desktop");
  EXPECT_TRUE(store.offline()) << "before the constructor returns";
  store.on(DeviceSharedObject::EVENT_OFFLINE, [&](qf::Event&) { ++heardAfterCreation; });
  // Time runs past the limit and the loop turns, giving a late request or a second offline event
  // the chance to show itself.
  advance(DeviceSharedObject::TIMEOUT_MS + 1);
  qf::fake::turnLoop(5);
  EXPECT_TRUE(server.requests().empty());
  EXPECT_EQ(heardAfterCreation, 0) << "the one offline event came before anyone listened";
}

// The context is compared exactly, letter case included, so "Desktop" is an ordinary context that
// goes to the server.
TEST_F(DeviceStoreTest, OnlyTheExactTextDesktopSkipsTheFetch) {
  open("dev-1", "", "Desktop");
  waitForAnswers(1);
  EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(DeviceStoreTest, AMergedReplySetsItsKeysTheServerSettingsAndThePackageNames) {
  records->setFetchReply("dev-1", FULL_REPLY);
  auto& store = open();
  // These are set before the answer is taken, so the merge meets a key it replaces, a key it does
  // not name, and an outdated package list.
  store.data().set("air.com.quillfern.test_message", "old");
  store.data().set("untouched", 3);
  store.data().set("s:packageNames", qf::List{qf::Value("stale")});
  waitForAnswers(1);
  EXPECT_TRUE(store.synced);
  EXPECT_EQ(syncedEvents, 1);
  EXPECT_EQ(offlineEvents, 0);
  qf::Object& data = store.data();
  EXPECT_EQ(data.find("air.com.quillfern.test_message")->text(), "promo");
  EXPECT_EQ(data.find("untouched")->number(), 3) << "keys the reply does not name keep their values";
  EXPECT_EQ(data.find("s.fromServer")->text(), "kept");
  // Asked for by its bare name: the merge stored it as "s.weights" and the getter puts the same
  // prefix back.
  EXPECT_EQ(store.getServerSetting("weights"), qf::Value("a,b"));
  EXPECT_TRUE(store.getServerSetting("none").isNull());
  EXPECT_EQ(store.getPackageNames(), qf::Value(qf::List{qf::Value("com.a"), qf::Value("7")}))
      << "replaced whole, each entry as text";
  // Written to the disk at the merge, not only at the next flush.
  EXPECT_NE(fileText().find("\"promo\""), std::string::npos) << fileText();
}

TEST_F(DeviceStoreTest, AnEmptySubObjectsStillSynchronisesAndEmptiesThePackageNames) {
  auto& store = open();
  // The old entry has to go, as a merge writes this key whether or not the reply lists packages.
  store.data().set("s:packageNames", qf::List{qf::Value("stale")});
  waitForAnswers(1);
  EXPECT_TRUE(store.synced);
  EXPECT_EQ(syncedEvents, 1);
  EXPECT_EQ(store.getPackageNames(), qf::Value(qf::List{}));
}

// However the answer travels, the same reply merges.
TEST_F(DeviceStoreTest, AReplyWithoutLengthOrInSlowChunksMergesTheSame) {
  records->setFetchReply("dev-1", FULL_REPLY);
  for (Fault transport : {Fault::NoContentLength, Fault::SlowChunks}) {
    server.fault("/", transport, 1);
    // The server's list of requests grows across both passes, so the wait counts from here: up to
    // 1 in the first pass, 2 in the second.
    std::size_t sent = server.requests().size();
    auto& store = open();
    waitForAnswers(sent + 1);
    EXPECT_EQ(store.data().find("air.com.quillfern.test_message")->text(), "promo");
    // On the second pass the disk copy already holds "promo", so it is this count that shows the
    // reply was merged again.
    EXPECT_EQ(syncedEvents, 1);
    // Ends the run, so that the next open counts as first and fetches again.
    forget();
    syncedEvents = 0;
  }
}

TEST_F(DeviceStoreTest, FlushSendsEveryClientOwnedKeyAndWritesTheCopy) {
  // Ownership goes by how a key is spelled, not by who set it: "fromServer" came from the server
  // yet is posted back, while "s.server" is held back.
  records->setFetchReply("dev-1", R"({"subObjects":{"s.server":1,"fromServer":"x"}})");
  auto& store = open();
  waitForAnswers(1);
  store.data().set("a", "text");
  store.data().set("n", 2.5);
  store.data().set("flag", true);
  store.data().set("list", qf::List{qf::Value(1), qf::Value("two")});
  store.data().set("s:other", "server's");
  EXPECT_EQ(store.flush(), "flushed");
  EXPECT_NE(fileText().find("\"a\":\"text\""), std::string::npos) << "on disk before any answer";
  waitForAnswers(2);
  auto requests = server.requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[1].method, "POST");
  EXPECT_EQ(requests[1].target, "/");
  EXPECT_EQ(storeHeaders(requests[1]), HEADERS);
  // Keys follow the order in which they entered the map, the merged one first. The whole text is
  // compared, so a change of order or number format shows here.
  EXPECT_EQ(requests[1].body, R"({"fromServer":"x","a":"text","n":2.5,"flag":true,"list":[1,"two"]})")
      << "no key of the server's, even one the server put in subObjects";
}

TEST_F(DeviceStoreTest, EventReportsGoToEventWithTheThreeHeaders) {
  auto& store = open();
  waitForAnswers(1);
  // One at a time: requests in flight together may arrive in either order.
  store.transmitEvent("shown");
  waitForAnswers(2);
  store.transmitEvent("picked", qf::Value(qf::Object{}));
  waitForAnswers(3);
  // Picked by target, so index 0 is the first report even though the creation fetch to "/" came
  // earlier.
  auto requests = server.requests("/event");
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].body, R"({"event":"shown","data":""})");
  EXPECT_EQ(requests[1].body, R"({"event":"picked","data":{}})");
  EXPECT_EQ(storeHeaders(requests[1]), HEADERS);
  EXPECT_EQ(offlineEvents, 0);
}

TEST_F(DeviceStoreTest, WithoutAReplyTheStoreGoesOfflineAfterTwentySeconds) {
  server.fault("/", Fault::Silent, 1);
  auto& store = open();
  // Waits for the request to arrive, not for an answer, because the silent server holds that back.
  ASSERT_TRUE(waitForRequests(1));
  // Probes the edge: one millisecond short of the limit nothing has happened, and the next
  // millisecond fires the timer.
  advance(DeviceSharedObject::TIMEOUT_MS - 1);
  EXPECT_EQ(offlineEvents, 0);
  advance(1);
  EXPECT_EQ(offlineEvents, 1);
  EXPECT_TRUE(wroteDebug("Manual Timeout triggered.  DSO if offline."));
  // Two more periods pass to show that the timer does not repeat.
  advance(DeviceSharedObject::TIMEOUT_MS * 2);
  EXPECT_EQ(offlineEvents, 1);
  EXPECT_TRUE(store.offline());
}

TEST_F(DeviceStoreTest, AReplyAfterGoingOfflineStillMergesAndOfflineComesOnce) {
  records->setFetchReply("dev-1", R"({"subObjects":{"late":"yes"}})");
  server.fault("/", Fault::Silent, 1);
  auto& store = open();
  ASSERT_TRUE(waitForRequests(1));
  advance(DeviceSharedObject::TIMEOUT_MS);
  ASSERT_TRUE(store.offline());
  // Going offline cancelled the timer but not the request, so the answer released here still
  // reaches onAnswer.
  server.releaseSilent("/");
  waitForAnswers(1);
  // Synced and offline are not opposites: a merge sets the first and leaves the second as it was.
  EXPECT_TRUE(store.synced);
  EXPECT_EQ(store.data().find("late")->text(), "yes");
  EXPECT_EQ(syncedEvents, 1);
  EXPECT_EQ(offlineEvents, 1);
  // Offline blocks nothing: later flushes still send.
  store.flush();
  // Two answers in all: the released fetch and the flush.
  waitForAnswers(2);
  EXPECT_EQ(server.requests().back().method, "POST");
  EXPECT_EQ(offlineEvents, 1);
}

TEST_F(DeviceStoreTest, AMergedSendReplyBeforeTheFetchReplyStopsTheTimeOut) {
  records->setSendReply(R"({"subObjects":{"sent":"back"}})");
  // The count of 1 spends the fault on the fetch, so the flush, which goes to the same target, is
  // answered normally.
  server.fault("/", Fault::Silent, 1);
  auto& store = open();
  ASSERT_TRUE(waitForRequests(1));
  store.flush();
  ASSERT_TRUE(qf::fake::turnLoopUntil([&] { return syncedEvents == 1; }));
  // A full period passes with the fetch still unanswered. The timer would have fired in it had the
  // flush's merge not cancelled it.
  advance(DeviceSharedObject::TIMEOUT_MS);
  EXPECT_EQ(offlineEvents, 0);
  EXPECT_TRUE(store.synced);
  EXPECT_EQ(store.data().find("sent")->text(), "back");
}

// An empty reply to a send is the usual one: it reports "dso_synced" with
// nothing merged, and the fetch's time-out keeps running.
TEST_F(DeviceStoreTest, AnEmptyReplyToASendReportsSyncedButMergesNothing) {
  server.fault("/", Fault::Silent, 1);
  auto& store = open();
  ASSERT_TRUE(waitForRequests(1));
  store.data().set("mine", "kept");
  store.flush();
  ASSERT_TRUE(qf::fake::turnLoopUntil([&] { return syncedEvents == 1; }));
  // The event alone does not prove a merge. Here it came from the branch for a body that is not
  // JSON, which touches neither this flag nor the map.
  EXPECT_FALSE(store.synced);
  EXPECT_FALSE(store.data().has("s:packageNames"));
  EXPECT_EQ(offlineEvents, 0);
  advance(DeviceSharedObject::TIMEOUT_MS);
  EXPECT_EQ(offlineEvents, 1) << "only a merge stops the time-out";
}

TEST_F(DeviceStoreTest, ASendReplyWithoutSubObjectsIsLoggedAndChangesNothing) {
  records->setSendReply(R"({"error":"nope"})");
  auto& store = open();
  waitForAnswers(1);
  store.data().set("mine", "kept");
  store.flush();
  waitForAnswers(2);
  // A valid JSON reply without subObjects is logged and nothing more for a send, unlike an empty
  // body, which is not JSON and does report "dso_synced".
  EXPECT_EQ(syncedEvents, 1) << "the fetch's only";
  EXPECT_EQ(offlineEvents, 0);
  EXPECT_TRUE(wroteDebug(R"(API Error: {"error":"nope"})"));
  EXPECT_EQ(store.data().find("mine")->text(), "kept");
}

// A fetch that brings nothing usable counts as a failed request: the store
// goes offline once, runs on what an earlier run stored, and that copy stays
// readable on the disk.
TEST_F(DeviceStoreTest, AFailedFetchLeavesTheEarlierRunsValuesInForce) {
  // Each case gives either a fault or a reply body, and the start of the debug line that tells
  // which branch of onAnswer took it.
  struct Case {
    const char* name;
    Fault fault;       // or, with Fault::None, this reply
    std::string reply;
    const char* debugLine; // the start of the line it writes
  };
  // The limits are overstepped clearly: 100 nested lists against a depth of 64, and 2 << 20 =
  // 2097152 letters against 1048576 bytes. The oversized body is cut off during transfer, so it
  // ends as an IO error and never reaches the JSON reader.
  std::vector<Case> cases{
      {"server error", Fault::ServerError, "", "DSO: HTTP Error: status 500"},
      {"not JSON", Fault::NotJson, "", "Error: not JSON"},
      {"empty", Fault::Empty, "", "Error: not JSON"},
      {"connection dropped", Fault::Drop, "", "DSO: IO Error event: "},
      {"no subObjects", Fault::None, R"({"serverSettings":{"x":1}})", "API Error: "},
      {"subObjects not an object", Fault::None, R"({"subObjects":["k"]})", "API Error: "},
      {"a JSON text that is no object", Fault::None, R"("subObjects")", "API Error: "},
      {"too deep", Fault::None, std::string(100, '[') + std::string(100, ']'), "Error: values nest deeper"},
      {"too large", Fault::None, R"({"subObjects":{"k":")" + std::string(2 << 20, 'x') + R"("}})",
       "DSO: IO Error event: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An earlier run that synchronised.
    records->setFetchReply("dev-1", R"({"subObjects":{"k":"earlier"},"packageNames":["com.a"]})");
    std::size_t sent = server.requests().size();
    open();
    waitForAnswers(sent + 1);
    // The file as the good merge left it. Comparing it again after the failure shows that a failed
    // fetch writes nothing.
    std::string before = fileText();
    forget();
    recorded.calls.clear();
    // Cleared together with the recorded calls, so that the counts and log lines below belong to
    // the failing run alone.
    syncedEvents = offlineEvents = 0;

    if (c.fault == Fault::None) records->setFetchReply("dev-1", c.reply);
    // Every time: the client may try a dropped connection once more.
    else server.fault("/", c.fault);
    sent = server.requests().size();
    auto& store = open();
    EXPECT_EQ(store.data().find("k")->text(), "earlier") << "from the start, before any reply";
    waitForAnswers(sent + 1);
    EXPECT_EQ(offlineEvents, 1);
    EXPECT_EQ(syncedEvents, 0);
    EXPECT_FALSE(store.synced);
    EXPECT_EQ(store.data().find("k")->text(), "earlier");
    EXPECT_EQ(store.getPackageNames(), qf::Value(qf::List{qf::Value("com.a")}));
    EXPECT_EQ(fileText(), before);
    auto lines = debugLines();
    // Any line will do, as the request's own block comes first, and matching the start allows for
    // error text that varies.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [&](const std::string& l) { return l.rfind(c.debugLine, 0) == 0; }))
        << c.debugLine;
    advance(DeviceSharedObject::TIMEOUT_MS);
    EXPECT_EQ(offlineEvents, 1) << "offline comes once";
    // The fault was set without a count, so it has to be lifted by hand, or the next case's good
    // first run would fail too.
    server.fault("/", Fault::None);
    forget();
    // Without this the next case would start from this case's file.
    std::filesystem::remove_all(storage);
  }
}

TEST_F(DeviceStoreTest, AnUnreachableServerPutsTheStoreOffline) {
  // A port that refuses connections makes a real attempt fail, unlike the case where no server
  // address is set.
  servers.setBase(services::MakerServer::DeviceStore,
                  "http://127.0.0.1:" + std::to_string(qf::fake::refusingPort()) + "/");
  auto& store = open();
  ASSERT_TRUE(qf::fake::turnLoopUntil([&] { return offlineEvents > 0; }));
  EXPECT_TRUE(store.offline());
  auto lines = debugLines();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.rfind("DSO: IO Error event: ", 0) == 0; }));
  store.flush();
  // Lets the flush's own failure arrive before the count is checked. It finds the store already
  // offline and sends no second event.
  ASSERT_TRUE(qf::fake::turnLoopUntil([] { return qf::HttpRequest::pendingCount() == 0; }));
  EXPECT_EQ(offlineEvents, 1);
}

TEST_F(DeviceStoreTest, WithoutAServerSetNothingIsSentAndTheStoreGoesOffline) {
  servers = services::ServerAddresses();
  auto& store = open();
  // The failure is put on a zero-delay timer, which leaves the caller time to attach its listeners
  // first.
  EXPECT_EQ(offlineEvents, 0) << "on a later turn";
  qf::fake::turnLoop(1);
  EXPECT_EQ(offlineEvents, 1);
  EXPECT_TRUE(wroteDebug("DSO: IO Error event: no device-store server configured"));
  store.flush();
  store.transmitEvent("shown");
  qf::fake::turnLoop(3);
  EXPECT_EQ(qf::HttpRequest::pendingCount(), 0u);
  EXPECT_TRUE(server.requests().empty());
  EXPECT_EQ(offlineEvents, 1);
}

// A device id with a line break would add a header of its own: it is
// refused before it reaches the wire, as a security error.
TEST_F(DeviceStoreTest, AnIdThatWouldInjectAHeaderIsRefusedAndTheStoreGoesOffline) {
  auto& store = open("dev-1\r\nX-Injected: 1", "com.quillfern.pkg", "googleplay");
  ASSERT_TRUE(qf::fake::turnLoopUntil([&] { return offlineEvents > 0; }));
  // Extra turns, so that a request that had slipped out would have reached the server by now.
  qf::fake::turnLoop(5);
  EXPECT_TRUE(server.requests().empty());
  EXPECT_TRUE(store.offline());
  auto lines = debugLines();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.rfind("DSO: Security Error event: ", 0) == 0; }));
}

TEST_F(DeviceStoreTest, AFailedSendPutsTheStoreOfflineOnce) {
  auto& store = open();
  waitForAnswers(1);
  // No count is given, so both flushes below fail. With the fetch that makes the three answers
  // awaited.
  server.fault("/", Fault::ServerError);
  store.flush();
  store.flush();
  waitForAnswers(3);
  EXPECT_EQ(offlineEvents, 1);
  EXPECT_EQ(syncedEvents, 1) << "the fetch's only";
  EXPECT_TRUE(store.offline());
}

TEST_F(DeviceStoreTest, DumpWritesEveryKeyUnderItsHeading) {
  // Holding back the fetch's answer keeps a merge from adding "s:packageNames" to the map, which
  // the exact list below would not expect.
  server.fault("/", Fault::Silent, 1);
  auto& store = open();
  store.data().set("a", "x");
  store.data().set("n", 4);
  store.data().set("l", qf::List{qf::Value("p"), qf::Value("q")});
  // Drops the lines the creation fetch logged, leaving those of dump alone.
  recorded.calls.clear();
  store.dump();
  EXPECT_EQ(debugLines(), (std::vector<std::string>{"Dump--------------", "a: x", "n: 4", "l: p,q"}));
}

TEST_F(DeviceStoreTest, ADestroyedStoreHearsNothingMore) {
  server.fault("/", Fault::Silent, 1);
  open();
  ASSERT_TRUE(waitForRequests(1));
  // Destroys the store with its request pending and its timer running. The lines below then set
  // off both, and a callback the destructor had missed would run on a dead object.
  stores.clear();
  server.releaseSilent("/");
  qf::fake::turnLoop(10);
  advance(DeviceSharedObject::TIMEOUT_MS);
  EXPECT_EQ(syncedEvents + offlineEvents, 0);
}

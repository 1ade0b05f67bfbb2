// The start-up in a store context that synchronises, with the services of
// this platform and a fake device-store server: the fetch, "dso_synced",
// the defaults, the dump and the flush, in that order, in the trace.
#include "device_store_answers.hpp"
#include "fake_maker_server.hpp"
#include "turn_loop.hpp"

#include "startup/startup.hpp"
#include "services/devicestore/device_shared_object.hpp"
#include "services/port/host_port.hpp"
#include "services/port/server_addresses.hpp"

#include "qf/files.hpp"
#include "qf/internal/test_hooks.hpp"
#include "qf/log.hpp"
#include "qf/loop.hpp"
#include "qf/stage.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using qf::fake::ReceivedRequest;

// Launches the application's start-up against a fake device-store server and checks the trace, the
// requests and the stored file it leaves. Each test sets how the fake treats the store fetch,
// calls launch(), then moves the manual clock and turns the loop until the requests it waits for
// have arrived. The captured lines are then matched in order. SetUp must come before launch(),
// because it fills the server addresses that launch() hands on and gives each test a storage
// folder of its own.
class DeviceStoreStartupTest : public ::testing::Test {
protected:
  void SetUp() override {
    qf::Loop::instance().useManualClock();
    // The store's run state is static and outlives a fixture, so it is cleared before and after
    // each test; otherwise one test could start with the values another had fetched.
    services::DeviceSharedObject::forgetRun();
    folder = std::filesystem::path(::testing::TempDir()) /
             ("device-store-startup-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // A run leaves its store file under this folder, and a leftover one could feed old values into
    // the next start.
    std::filesystem::remove_all(folder);
    qf::Files::setApplicationFolder(folder);
    qf::Files::setStorageFolder(folder / "storage");
    // No server of this run is reached outside the machine.
    servers = fake.allMakerServers();
  }
  void TearDown() override {
    // The start-up is let go first, before the store state and the folders it works with are
    // reset.
    startup.reset();
    services::DeviceSharedObject::forgetRun();
    qf::test_hooks::resetFiles();
  }

  // Both settings and servers end up in this one start-up. A descriptor that does not load ends
  // only this helper and leaves startup null, since ASSERT_TRUE returns from the function it
  // stands in.
  void launch(const std::string& settings) {
    host::ALSettings descriptor;
    ASSERT_TRUE(descriptor.loadXML("<application xmlns=\"urn:quillfern:application:1.0\"><id>com.test.app</id>"
                                   "<description>" + settings + "</description></application>"));
    host::LaunchOptions options;
    options.servers = servers;
    startup = host::Startup::launch(stage, std::move(descriptor), host::ServiceMakers::standIns(), std::move(options));
  }
  // The value goes into the XML unescaped, so it must not hold markup characters. setting("ctx",
  // "googleplay") gives <text lang="ctx">googleplay</text>.
  static std::string setting(const std::string& key, const std::string& value) {
    return "<text lang=\"" + key + "\">" + value + "</text>";
  }
  // The fake stands in for all the maker servers, so its requests are mixed; the root path
  // together with a filled dso-wenx header picks out the store's. Requests still held without an
  // answer count too, which the offline test relies on.
  std::vector<ReceivedRequest> storeRequests() const {
    std::vector<ReceivedRequest> out;
    for (const ReceivedRequest& r : fake.requests())
      if (r.path == "/" && !r.header("dso-wenx").empty()) out.push_back(r);
    return out;
  }

  qf::fake::FakeMakerServer fake;
  services::ServerAddresses servers;
  // Installed by a member initialiser, so fake has to be declared above it.
  std::shared_ptr<qf::fake::DeviceStoreRecords> records = qf::fake::installDeviceStoreAnswers(fake);
  std::filesystem::path folder;
  qf::trace::Capture capture;
  qf::Stage stage{1024, 600};
  std::shared_ptr<host::Startup> startup;
};

TEST_F(DeviceStoreStartupTest, ASynchronisedStartAppliesTheDefaultsShowsTheMessageOnceAndSendsBack) {
  // The reply is filed under "unknown", the device id this run reports. It already holds size 5,
  // so the default of 9 is passed over, while color is missing and becomes blue.
  records->setFetchReply("unknown",
                         R"({"subObjects":{"air.com.test.app_message":"promo","size":"5"},"packageNames":["com.a"]})");
  // Holds back one request only: the fetch waits for releaseSilent, and the later send is answered
  // normally.
  fake.fault("/", qf::fake::Fault::Silent, 1);
  launch(setting("ctx", "googleplay") + setting("dso", "color,blue;size,9"));
  // The answer comes once the controller exists.
  qf::Loop::instance().advance(host::Startup::DELAYED_STARTUP_MS);
  fake.releaseSilent("/");
  // Two requests alone would not do: the reply to the send writes the last dso line checked below,
  // so nothing may be pending either.
  ASSERT_TRUE(qf::fake::turnLoopUntil([&] { return storeRequests().size() >= 2 && qf::HttpRequest::pendingCount() == 0; }));

  // The steps in the order the start-up and the store take them.
  std::vector<std::pair<std::string, std::string>> expected{
      {"debug", "Starting DSO with context:googleplay"},
      {"debug", "wenx:unknown"},
      {"dso", "fetch GET " + fake.base()},
      {"debug", "dso-ctx: googleplay"},
      {"debug", "Google Context"},
      {"debug", "Fully Initialized."},
      {"dso", "merged 2 keys, 0 server settings, 1 package names; dso_synced"},
      {"debug", "DSO is ready.  Check for any default variables."},
      {"debug", "Found dso default values"},
      {"debug", "Variable:color does not exist yet.  Setting default value of :blue"},
      {"debug", "Variable:size already exists. With a value of:5"},
      {"debug", "Dump--------------"},
      {"debug", "air.com.test.app_message: promo"},
      {"debug", "size: 5"},
      {"debug", "s:packageNames: com.a"},
      {"debug", "color: blue"},
      {"debug", "Checking for:air.com.test.app_message"},
      {"debug", "Message of:promo"},
      {"debug", "No Message Found"},
      {"dso", "send POST " + fake.base() + R"( {"air.com.test.app_message":"complete","size":"5","color":"blue"})"},
      {"debug", "GameWrapper::onDSOReady"},
  };
  // Matches a subsequence: next moves on only when the line it waits for turns up, and other lines
  // in between are ignored. It therefore stops at the first line that is missing or late, which
  // the failure message names.
  std::size_t next = 0;
  for (const auto& line : capture.lines())
    if (next < expected.size() && line.category == expected[next].first && line.text == expected[next].second) ++next;
  EXPECT_EQ(next, expected.size()) << "missing or out of order: " << expected[std::min(next, expected.size() - 1)].second;

  auto requests = storeRequests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].method, "GET");
  EXPECT_EQ(requests[1].method, "POST");
  EXPECT_EQ(requests[1].header("dso-ctx"), "googleplay");
  // The empty reply to the send reports once more; the hand-over ran once.
  EXPECT_EQ(capture.texts("dso").back(), "dso_synced (nothing merged)");
  auto debug = capture.texts("debug");
  EXPECT_EQ(std::count(debug.begin(), debug.end(), "DSO is ready.  Check for any default variables."), 1);
  // What the flush wrote is there for the next run.
  auto file = qf::Files::readBytes(folder / "storage" / "devicestore" / "no-id.json");
  ASSERT_TRUE(file);
  EXPECT_NE(std::string(file->begin(), file->end()).find(R"("air.com.test.app_message":"complete")"), std::string::npos);
}

TEST_F(DeviceStoreStartupTest, AnUnansweredFetchGoesOfflineAfterTwentySecondsAndTheRunGoesOn) {
  fake.fault("/", qf::fake::Fault::Silent);
  launch(setting("ctx", "googleplay") + setting("dso", "color,blue"));
  // The fetch must be under way before the clock jumps, and it is never released, so only the
  // timeout can end it.
  ASSERT_TRUE(qf::fake::turnLoopUntil([&] { return !storeRequests().empty(); }));
  // This one jump also carries the run through its delayed start-up, hence "Fully Initialized."
  // ahead of the timeout lines.
  qf::Loop::instance().advance(services::DeviceSharedObject::TIMEOUT_MS);
  std::vector<std::string> expected{"Fully Initialized.", "Manual Timeout triggered.  DSO if offline.",
                                    "DSO is offline.  Dumping values.", "Dump--------------",
                                    "GameWrapper::onDSOFailed"};
  auto debug = capture.texts("debug");
  std::size_t next = 0;
  for (const std::string& line : debug)
    if (next < expected.size() && line == expected[next]) ++next;
  EXPECT_EQ(next, expected.size()) << "missing or out of order: " << expected[std::min(next, expected.size() - 1)];
  // The descriptor does offer color,blue, but defaults are applied only after a synchronised
  // fetch.
  EXPECT_EQ(std::count(debug.begin(), debug.end(), "Found dso default values"), 0);
}

} // namespace

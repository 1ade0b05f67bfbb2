// The simulated device set shipped for tests and desktop runs: every bridge
// answers from it as on a device.
#include "bridge_fixture.hpp"

#include "services/bridges/android_os.hpp"
#include "services/bridges/device_id.hpp"
#include "services/bridges/lootsie_extension.hpp"
#include "services/bridges/qf_notify_extension.hpp"
#include "services/bridges/wenx.hpp"
#include "services/bridges/wrapper_tools.hpp"

#include "qf/loop.hpp"

namespace {

// Loads the shipped extension file over the base fixture, then runs the real bridge classes
// against it and checks both their return values and the captured "native" trace. The trace
// matters because operations without a result hide their failures from the caller. A file that
// fails to load ends SetUp with a fatal failure, so the test body does not run.
class DeviceSetTest : public BridgeTest {
protected:
  void SetUp() override {
    BridgeTest::SetUp();
    std::string error;
    ASSERT_TRUE(qf::loadSimulatedExtensions(QF_DEVICE_EXTENSIONS, &error)) << error;
  }
};

TEST_F(DeviceSetTest, EveryBridgeFindsItsExtensionAndItsAnswers) {
  EXPECT_EQ(services::WENX::getWENX(), "wenx-5f1c0a9e3b7d");
  EXPECT_EQ(services::WENX::getPackageName(), "air.com.example.wordgame");
  EXPECT_EQ(services::WrapperTools::getDeviceID(), services::hashDeviceId("5f1c0a9e3b7d2468"));
  EXPECT_EQ(services::WrapperTools::getLocaleCountry(), "DE");
  // Three ids but two labels: a package without a label is left out of the second list, so the two
  // cannot be paired by index.
  EXPECT_EQ(services::WrapperTools::getInstalledPackageIDs(),
            (Texts{"com.example.wordgame", "com.example.blocks", "com.example.nolabel"}));
  EXPECT_EQ(services::WrapperTools::getInstalledPackageLabels(), (Texts{"Word Game", "Falling Blocks"}));
  EXPECT_EQ(services::WrapperTools::getMouseY(), 48.5);
  EXPECT_NO_THROW(services::QFNotifyExtension().checkPollService("news", "google"));
  // "offline" satisfies the channel rule, so this error comes from the native side and not from
  // the argument check.
  EXPECT_THROW(services::QFNotifyExtension().checkPollService("offline", "google"), qf::NativeExtensionError);

  services::LootsieExtension lootsie;
  lootsie.init("key");
  services::AndroidOS::launchViewIntent("appplace://store/game");
  services::WrapperTools::initGameCircle();
  // Status events are delivered by the loop, so simulated time must move before the sign-in line
  // can be in the trace.
  qf::Loop::instance().advance(200);
  for (const char* line : {"com.quillfern.qfnotifyservice.initExtension() -> null",
                           "com.zpk.LootsieExtension.initFunctionKey(***) -> null",
                           R"(com.quillfern.android.launchViewIntent("appplace://store/game") -> null)",
                           R"(com.tollary.wrappertools.logDebug("WrapperToolsLib", "GameCircle Ready Event: player signed in") -> null)"})
    EXPECT_TRUE(capture.contains("native", line)) << line;
  // A function lacking in the set would only leave this error text in the trace.
  for (const std::string& line : nativeCalls()) EXPECT_EQ(line.find("error: extension"), std::string::npos) << line;
}

} // namespace

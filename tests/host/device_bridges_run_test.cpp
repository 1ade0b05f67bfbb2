// qfhost with the simulated device set: the start-up's device id, the
// statistic and the device log come from the extensions as on a device.
#include "host_run.hpp"

#include <gtest/gtest.h>

namespace {

constexpr const char* TO_START = "advance 999\nadvance 1\nquit\n";

TEST(DeviceBridgesRunTest, TheStartUpTakesTheDeviceIdAndLogFromTheExtensions) {
  HostRun run = runHost(TO_START, appDir() / "descriptors" / "wordgame.xml", std::nullopt,
                        {"--extensions", QF_DEVICE_EXTENSIONS});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_TRUE(run.find("debug", "wenx:wenx-5f1c0a9e3b7d"));
  EXPECT_TRUE(run.find("stat", "36 wenx-5f1c0a9e3b7d")) << "the device-id statistic of the delayed start-up";
  EXPECT_TRUE(run.find("native", R"(com.tollary.wrappertools.logDebug("QFGameWrapper", "Fully Initialized.") -> null)"));
  for (const std::string& line : run.texts("native")) EXPECT_EQ(line.find("absent"), std::string::npos) << line;
}

TEST(DeviceBridgesRunTest, WithoutExtensionsTheStartUpTakesTheFallbacks) {
  HostRun run = runHost(TO_START, appDir() / "descriptors" / "wordgame.xml");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_TRUE(run.find("debug", "wenx:unknown"));
  EXPECT_TRUE(run.find("native", "com.zpk.wenx absent"));
  EXPECT_TRUE(run.find("debug", "Fully Initialized."));
}

} // namespace

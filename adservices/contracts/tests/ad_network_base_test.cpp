// Ad adapters reach the host only through its port, and join the managers
// they are handed.
#include "ads/contracts/ad_network_base.hpp"
#include "recording_services.hpp"

#include "qf/log.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using Texts = std::vector<std::string>;

// The base constructor is protected, so the tests derive small adapters that differ in the
// managers they join.
class BothManagersAd : public ads::AdNetworkBase {
public:
  explicit BothManagersAd(const ads::AdDeps& deps) : AdNetworkBase(deps, "both", Managers::Both) {}
};

class RewardOnlyAd : public ads::AdNetworkBase {
public:
  explicit RewardOnlyAd(const ads::AdDeps& deps) : AdNetworkBase(deps, "rewards", Managers::Reward) {}
};

class AdNetworkBaseTest : public ::testing::Test {
protected:
  fakes::RecordingServices fake;
  ads::SilentAdHost adHost;
  services::ServerAddresses servers;
  // Declared last because it binds references to the members above, which must be built before it.
  ads::AdDeps deps{*fake.port, *fake.settings, adHost, servers};
};

TEST_F(AdNetworkBaseTest, AnAdapterSaysItExistsThroughThePortAndJoinsItsManagersInterstitialFirst) {
  ads::AdManagers managers{fake.interstitialAdManager, fake.rewardAdManager};
  auto adapter = ads::AdNetworkBase::create<BothManagersAd>(managers, deps);
  // One log records the port and both managers, so this equality checks the order across them and
  // that nothing else was recorded.
  EXPECT_EQ(fake.calls.calls(), (Texts{"host.textDebug(Created Ad Provider:both)",
                                       "interstitialAdManager.includeAdProvider(both)",
                                       "rewardAdManager.includeAdProvider(both)"}));
  EXPECT_EQ(fake.interstitialAdManager->providers.front(), adapter);
  // Drops the three creation calls, so the next comparison sees what showAd alone records.
  fake.calls.clear();
  adapter->showAd("level_end");
  EXPECT_EQ(fake.calls.calls(), Texts{"host.textDebug(Showing ad in location:level_end using provider:both)"});
}

TEST_F(AdNetworkBaseTest, AMissingManagerFailsTheRegistrationThatNeedsIt) {
  // Managers::Reward skips the interstitial branch, then the null reward manager makes
  // registration throw, so create() returns no adapter.
  EXPECT_THROW(ads::AdNetworkBase::create<RewardOnlyAd>({fake.interstitialAdManager, nullptr}, deps),
               std::runtime_error);
  // The interstitial manager it was handed is not one it joins.
  EXPECT_TRUE(fake.calls.of("interstitialAdManager").empty());
  // The throw at the interstitial check leaves the function before the reward branch, although a
  // reward manager is present.
  EXPECT_THROW(ads::AdNetworkBase::create<BothManagersAd>({nullptr, fake.rewardAdManager}, deps), std::runtime_error);
  EXPECT_TRUE(fake.calls.of("rewardAdManager").empty()) << "the interstitial registration comes first and fails";
}

TEST(HostPortTest, WithoutTheHostASilentPortAnswers) {
  // Starts before the port is used, so that the debug line is captured.
  qf::trace::Capture capture;
  services::SilentPort silent;
  services::HostPort& port = silent;
  port.textDebug("early line");
  // This call and the next have no expectation of their own: they only have to return without
  // throwing.
  port.notifyGame("qfwGamePausing");
  port.openLink("https://example.com/");
  EXPECT_EQ(capture.texts("debug"), Texts{"early line"}) << "debug lines still reach the trace";
  EXPECT_FALSE(port.context());
  EXPECT_EQ(port.stage(), nullptr);
  EXPECT_EQ(port.orientation(), "unknown");
}

} // namespace

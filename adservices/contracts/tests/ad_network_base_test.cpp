// Ad adapters reach the host only through its port, and join the managers
// they are handed.
#include "ads/contracts/ad_network_base.hpp"
#include "recording_services.hpp"

#include "qf/log.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using Texts = std::vector<std::string>;

class BothManagersAd : public ads::AdNetworkBase {
public:
  BothManagersAd() : AdNetworkBase("both", Managers::Both) {}
};

class RewardOnlyAd : public ads::AdNetworkBase {
public:
  RewardOnlyAd() : AdNetworkBase("rewards", Managers::Reward) {}
};

class AdNetworkBaseTest : public ::testing::Test {
protected:
  void SetUp() override { services::HostPort::install(fake.port); }
  void TearDown() override { services::HostPort::install(nullptr); }
  fakes::RecordingServices fake;
};

TEST_F(AdNetworkBaseTest, AnAdapterSaysItExistsThroughThePortAndJoinsItsManagersInterstitialFirst) {
  ads::AdManagers managers{fake.interstitialAdManager, fake.rewardAdManager};
  auto adapter = ads::AdNetworkBase::create<BothManagersAd>(managers);
  EXPECT_EQ(fake.calls.calls(), (Texts{"host.textDebug(Created Ad Provider:both)",
                                       "interstitialAdManager.includeAdProvider(both)",
                                       "rewardAdManager.includeAdProvider(both)"}));
  EXPECT_EQ(fake.interstitialAdManager->providers.front(), adapter);
  fake.calls.clear();
  adapter->showAd("level_end");
  EXPECT_EQ(fake.calls.calls(), Texts{"host.textDebug(Showing ad in location:level_end using provider:both)"});
}

TEST_F(AdNetworkBaseTest, AMissingManagerFailsTheRegistrationThatNeedsIt) {
  EXPECT_THROW(ads::AdNetworkBase::create<RewardOnlyAd>({fake.interstitialAdManager, nullptr}), std::runtime_error);
  // The interstitial manager it was handed is not one it joins.
  EXPECT_TRUE(fake.calls.of("interstitialAdManager").empty());
  EXPECT_THROW(ads::AdNetworkBase::create<BothManagersAd>({nullptr, fake.rewardAdManager}), std::runtime_error);
  EXPECT_TRUE(fake.calls.of("rewardAdManager").empty()) << "the interstitial registration comes first and fails";
}

TEST(HostPortTest, WithoutTheHostASilentPortAnswers) {
  services::HostPort::install(nullptr);
  qf::trace::Capture capture;
  services::HostPort& port = services::HostPort::current();
  port.textDebug("early line");
  port.notifyGame("qfwGamePausing");
  port.openLink("https://example.com/");
  EXPECT_EQ(capture.texts("debug"), Texts{"early line"}) << "debug lines still reach the trace";
  EXPECT_FALSE(port.context());
  EXPECT_EQ(port.stage(), nullptr);
  EXPECT_EQ(port.orientation(), "unknown");
}

} // namespace

#include "startup.hpp"

#include "ads/ad_adapters.hpp"
#include "ads/interstitial_ad_manager.hpp"
#include "ads/interstitial_ad_manager_murvane.hpp"
#include "ads/reward_ad_manager.hpp"
#include "ads/reward_ad_manager_murvane.hpp"
#include "host/qf_game_wrapper.hpp"
#include "host/settings.hpp"

#include <array>

namespace host {
namespace {

using ads::AdNetworkBase;
using MakeAdapter = std::shared_ptr<AdNetworkBase> (*)();

template <class Adapter> std::shared_ptr<AdNetworkBase> make() { return AdNetworkBase::create<Adapter>(); }

std::shared_ptr<AdNetworkBase> makeMediaBrix() {
  auto adapter = AdNetworkBase::create<ads::MediaBrixAd>();
  adapter->init();
  return adapter;
}

struct AdapterChoice {
  std::string_view key;
  MakeAdapter make;
  std::string_view failure;
};

// The order in which the adapters are made, and each one's failure text.
constexpr std::array<AdapterChoice, 20> ADAPTERS{{
    {"pmp", &make<ads::MoPubPostitialAd>, "Error setting up MoPub Poststitial"},
    {"adm", &make<ads::AdMobAd>, "Error setting up admob newtork"},
    {"mbr", &makeMediaBrix, "Error setting up mediaBrix newtork"},
    {"adc", &make<ads::AdColonyAd>, "Error setting up AdColony Network"},
    {"hyp", &make<ads::HyprMX>, "Error setting up HyprMX Network"},
    {"ssa", &make<ads::SupersonicAd>, "Error setting up Supersonic Network"},
    {"aps", &make<ads::AppSponsorAd>, "Error setting up AppSponsor Network"},
    {"apn", &make<ads::AppNextAd>, "Error setting up appnext ad"},
    {"loo", &make<ads::LoopMeAd>, "Error setting up LoopMe newtork"},
    {"trv", &make<ads::TestRewardVideoAd>, "Error setting up testRewardVideoManager"},
    {"hua", &make<ads::HualeAd>, "Error setting up HualeAd newtork"},
    {"xpl", &make<ads::XplodeAd>, "Error setting up Xplode newtork"},
    {"adb", &make<ads::AdBudizAd>, "Error setting up adbuddiz newtork"},
    {"fus", &make<ads::FuseBoxAd>, "Error setting up fuseboxAd"},
    {"gho", &make<ads::GameHouseAd>, "Error setting up gamehouse newtork"},
    {"vun", &make<ads::VungleAd>, "Error setting up vungle newtork"},
    {"lov", &make<ads::ApplovinAd>, "Error setting up applovin newtork"},
    {"cbi", &make<ads::ChartBoostAd>, "Error setting up chartboost ad newtork"},
    {"zap", &make<ads::HeyzapAd>, "Error setting up heyzapad newtork"},
    {"mco", &make<ads::MobileCoreAd>, "Error setting up mobilecore newtork"},
}};

} // namespace

void Startup::createAdManagers() {
  auto failure = attempt([] {
    // The mediation reward manager relies on its interstitial partner being in place.
    if (ALSettings::has("zpk")) {
      QFGameWrapper::interstitialAdManager = std::make_shared<ads::InterstitialAdManagerMurvane>();
      QFGameWrapper::rewardAdManager = std::make_shared<ads::RewardAdManagerMurvane>();
    } else {
      QFGameWrapper::interstitialAdManager = std::make_shared<ads::InterstitialAdManager>();
      QFGameWrapper::rewardAdManager = std::make_shared<ads::RewardAdManager>();
    }
  });
  if (!failure) return;
  host_->textDebug("Error initializing ad managers!!");
  host_->textDebug(*failure);
}

void Startup::createAdAdapters() {
  for (const AdapterChoice& choice : ADAPTERS) {
    if (!ALSettings::has(choice.key)) continue;
    std::shared_ptr<AdNetworkBase> adapter;
    if (attempt([&] { adapter = choice.make(); })) host_->textDebug(std::string(choice.failure));
    else adProviders_.push_back(std::move(adapter));
  }
}

} // namespace host

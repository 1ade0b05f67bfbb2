/*
 * Makes the ad managers and the network adapters that work with them, as the settings ask.
 * createAdManagers has to come first, because the adapters are given the managers found in the
 * services. Failures are caught by attempt() and written as debug text, so start-up goes on with
 * whatever could be made.
 */
#include "startup.hpp"

#include "ads/contracts/ad_network_base.hpp"
#include "host/core/qf_game_wrapper.hpp"

#include <array>

namespace host {
namespace {

// `key` is both the setting that switches an adapter on and the name its maker is asked for.
struct AdapterStep {
  std::string_view key;
  std::string_view failure;
};

// The order in which the adapters are made, and each one's failure text.
constexpr std::array<AdapterStep, 20> ADAPTERS{{
    {"pmp", "Error setting up MoPub Poststitial"},
    {"adm", "Error setting up admob newtork"},
    {"mbr", "Error setting up mediaBrix newtork"},
    {"adc", "Error setting up AdColony Network"},
    {"hyp", "Error setting up HyprMX Network"},
    {"ssa", "Error setting up Supersonic Network"},
    {"aps", "Error setting up AppSponsor Network"},
    {"apn", "Error setting up appnext ad"},
    {"loo", "Error setting up LoopMe newtork"},
    {"trv", "Error setting up testRewardVideoManager"},
    {"hua", "Error setting up HualeAd newtork"},
    {"xpl", "Error setting up Xplode newtork"},
    {"adb", "Error setting up adbuddiz newtork"},
    {"fus", "Error setting up fuseboxAd"},
    {"gho", "Error setting up gamehouse newtork"},
    {"vun", "Error setting up vungle newtork"},
    {"lov", "Error setting up applovin newtork"},
    {"cbi", "Error setting up chartboost ad newtork"},
    {"zap", "Error setting up heyzapad newtork"},
    {"mco", "Error setting up mobilecore newtork"},
}};

} // namespace

void Startup::createAdManagers() {
  HostServices& services = services_;
  // One attempt covers all the managers: a failure skips the makers after it, while what was
  // already assigned stays.
  auto failure = attempt([&] {
    // The mediation reward manager relies on its interstitial partner being in place.
    bool mediation = settings_.has("zpk");
    services.interstitialAdManager = makers_.interstitialAdManager(*deps_, mediation);
    services.rewardAdManager = makers_.rewardAdManager(*deps_, mediation, services);
    // Comes last, so the services it receives already hold both managers.
    if (mediation) services.murvane = makers_.murvane(*deps_, services);
  });
  if (!failure) return;
  host_->textDebug("Error initializing ad managers!!");
  host_->textDebug(*failure);
}

void Startup::createAdAdapters() {
  const ads::AdManagers managers{services_.interstitialAdManager, services_.rewardAdManager};
  for (const AdapterStep& step : ADAPTERS) {
    // Being present is enough; the setting's value is not looked at here.
    if (!settings_.has(step.key)) continue;
    std::shared_ptr<ads::AdNetworkBase> adapter;
    // attempt() yields a value on failure, so this branch is the failed one. Such an adapter is
    // left out and the loop goes on, which keeps the providers in table order.
    if (attempt([&] { adapter = makers_.adAdapter(*deps_, step.key, managers); }))
      host_->textDebug(std::string(step.failure));
    else adProviders_.push_back(std::move(adapter));
  }
}

} // namespace host

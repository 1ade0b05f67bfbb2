/*
 * Offers rewarded videos from a network that cannot start until the system's advertising id is
 * known. The constructor requests the id; when it arrives, the SDK is initialised, the status
 * handlers are set and the adapter adds itself to the reward manager. From then on statuses keep
 * rewardReady_ up to date, and a credit or an uncredited close gives the outcome of a show.
 */
#include "ads/adapters/supersonic_ad.hpp"

#include "ads/contracts/ad_host.hpp"
#include "ads/contracts/i_reward_ad_manager.hpp"
#include "services/port/host_port.hpp"

#include <charconv>

namespace ads {
namespace {

// Text that does not start with a number leaves 0, which the caller takes as no offers.
int adUnits(const std::string& level) {
  int units = 0;
  std::from_chars(level.data(), level.data() + level.size(), units);
  return units;
}

} // namespace

// Managers::None is passed because registration waits for onAdvertisingId().
SupersonicAd::SupersonicAd(const AdDeps& deps)
    : AdNetworkBase(deps, "supersonic", Managers::None), sdk_(deps.port, "supersonic") {
  sdk_.start("initManager");
  applicationKey_ = settings().sub("ssa", "applicationKey").value_or("");
  advertisingId_ = std::make_unique<AdvertisingId>(port(), [this](const std::string& id) { onAdvertisingId(id); });
}

void SupersonicAd::onAdvertisingId(const std::string& systemAdvertisingId) {
  // The id may be answered more than once; a repeat must not initialise or register again.
  if (initialized_) return;
  initialized_ = true;
  sdk_.call("initRewardedVideo", {applicationKey_, AdvertisingId::userIdFor(systemAdvertisingId)}, {0});
  listen();
  supportsRewardedVideo = true;
  // shared_from_this() requires the adapter to be held by a shared_ptr already.
  if (auto manager = rewardAdManager())
    manager->includeAdProvider(std::static_pointer_cast<AdNetworkBase>(shared_from_this()));
}

void SupersonicAd::listen() {
  sdk_.on("onRVInitSuccess", [this](const std::string& level) {
    rewardReady_ = adUnits(level) > 0;
    host().track((rewardReady_ ? "onOffersAvailable-" : "onNoOffersAvailable-") + networkName);
  });
  sdk_.on("onRVInitFail", [this](const std::string& message) {
    rewardReady_ = false;
    host().track("onError-" + networkName);
    host().track("errorDetails-" + message);
  });
  sdk_.on("onRVNoMoreOffers", [this](const std::string&) {
    rewardReady_ = false;
    host().track("onNoOffersAvailable-" + networkName);
  });
  sdk_.on("onRVAdCredited", [this](const std::string&) {
    host().track("rewardComplete-" + networkName);
    // Tells the close that follows that success has been reported, so it does not also report a
    // failure.
    bCompleted_ = true;
    report(true);
  });
  sdk_.on("onRVDidClose", [this](const std::string&) {
    // Used up by this close, so the next video starts without a credit.
    if (bCompleted_) {
      bCompleted_ = false;
      return;
    }
    host().track("rewardFail-" + networkName);
    report(false);
  });
}

void SupersonicAd::report(bool success) {
  auto manager = rewardAdManager();
  if (!manager) return;
  if (success)
    manager->videoSuccess();
  else
    manager->videoFail();
}

bool SupersonicAd::isRewardedVideoAvailable(const std::string&, const std::string&, const std::string&,
                                            const std::string&) {
  return rewardReady_;
}

// Without offers the caller still gets an outcome, a failure sent straight away.
void SupersonicAd::showRewardedVideo() {
  if (!rewardReady_) {
    host().track("showAttemptFail-" + networkName);
    report(false);
    return;
  }
  host().track("showingRewardVideo-" + networkName);
  sdk_.call("showRewardedVideo");
}

} // namespace ads

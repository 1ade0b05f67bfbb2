/*
 * Plays rewarded offers through the extension bridge, driven by its events. The first advertising
 * id starts the network, registers this adapter and polls for offers. Each poll's answer sets
 * rewardReady_ and starts the timer for the next poll, while a shown offer ends in an outcome that
 * goes to the reward manager and leads to a fresh poll.
 */
#include "ads/adapters/hyprmx.hpp"

#include "ads/contracts/ad_host.hpp"
#include "ads/contracts/i_reward_ad_manager.hpp"
#include "services/port/host_port.hpp"

namespace ads {
HyprMX::HyprMX(const AdDeps& deps) : AdNetworkBase(deps, "hyprmx", Managers::None) {
  extension_ = std::make_unique<HyprMXExtension>(port());
  distributorId_ = settings().sub("hyp", "distributorId").value_or("");
  propertyId_ = settings().sub("hyp", "propertyId").value_or("");
  advertisingId_ = std::make_unique<AdvertisingId>(port(), [this](const std::string& id) { onAdvertisingId(id); });
}

void HyprMX::onAdvertisingId(const std::string& systemAdvertisingId) {
  // The id may be answered more than once; only the first answer sets up, so listeners and timers
  // are not doubled.
  if (initialized_) return;
  initialized_ = true;
  // The network knows the player before it starts.
  extension_->overrideUserId(AdvertisingId::userIdFor(systemAdvertisingId));
  extension_->init(distributorId_, propertyId_);
  listen();
  supportsRewardedVideo = true;
  if (auto manager = rewardAdManager())
    manager->includeAdProvider(std::static_pointer_cast<AdNetworkBase>(shared_from_this()));
  // Both timers must exist before the first poll below, because its answer reaches onOffers, which
  // starts one of them.
  retryTimer_ = std::make_unique<AdTimer>(120000, true, [this] { onTimer(); });
  longRetryTimer_ = std::make_unique<AdTimer>(600000, true, [this] { onTimer(); });
  host().track("startupCheck-" + networkName);
  checkRewardReady();
}

void HyprMX::listen() {
  qf::Domain::Scope hostCode(nullptr);
  extension_->on(HyprMXExtension::EVENT_OFFER_AVAILABLE, [this](qf::Event&) { onOffers(true, "onOffersAvailable-"); });
  extension_->on(HyprMXExtension::EVENT_NO_OFFERS_AVAILABLE,
                 [this](qf::Event&) { onOffers(false, "onNoOffersAvailable-"); });
  extension_->on(HyprMXExtension::EVENT_ERROR, [this](qf::Event&) { onOffers(false, "onError-"); });
  for (const char* outcome : {HyprMXExtension::EVENT_OFFER_COMPLETED, HyprMXExtension::EVENT_NO_CONTENT_AVAILABLE,
                              HyprMXExtension::EVENT_OFFER_CANCELLED, HyprMXExtension::EVENT_USER_OPTED_OUT})
    extension_->on(outcome, [this](qf::Event& e) { onOutcome(e.type()); });
}

void HyprMX::checkRewardReady() {
  host().track("pollRewardReady-" + networkName);
  // Until the prepare is answered no offer counts as ready, so a show in between fails at once.
  rewardReady_ = false;
  extension_->prepare();
}

void HyprMX::onTimer() {
  // Both timers repeat, so both are stopped here; the answer to the new poll starts the one that
  // fits it.
  retryTimer_->stop();
  longRetryTimer_->stop();
  host().track("recheckFromTimer-" + networkName);
  checkRewardReady();
}

void HyprMX::onOffers(bool available, const char* tracked) {
  rewardReady_ = available;
  (available ? longRetryTimer_ : retryTimer_)->start();
  host().track(tracked + networkName);
}

void HyprMX::onOutcome(const std::string& outcome) {
  if (!showing_) {
    port().textDebug("HyprMX: outcome " + outcome + " ignored, no offer is showing");
    return;
  }
  // Cleared before the manager is told, so a second outcome of the same show is ignored.
  showing_ = false;
  auto manager = rewardAdManager();
  if (outcome == HyprMXExtension::EVENT_OFFER_COMPLETED) {
    host().track("rewardComplete-hyprmx");
    if (manager) manager->videoSuccess();
  } else {
    host().track("rewardFail-hyprmx-" + outcome);
    if (manager) manager->videoFail();
  }
  checkRewardReady();
}

bool HyprMX::isRewardedVideoAvailable(const std::string&, const std::string&, const std::string&, const std::string&) {
  return rewardReady_;
}

void HyprMX::showRewardedVideo() {
  if (!rewardReady_) {
    host().track("showAttemptFail-" + networkName);
    if (auto manager = rewardAdManager()) manager->videoFail();
    return;
  }
  host().track("showingRewardVideo-" + networkName);
  showing_ = true;
  extension_->show();
}

void HyprMX::pause() {
  // The timer is made only when the advertising id arrives; a pause before that has nothing to
  // stop.
  if (retryTimer_) retryTimer_->stop();
}

void HyprMX::resume() {
  if (retryTimer_) retryTimer_->start();
}

} // namespace ads

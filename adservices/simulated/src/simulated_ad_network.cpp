/*
 * Plays an ad network by calling a simulated extension for each show and turning its status codes
 * into calls on the interstitial or reward manager. A show first notes its kind in showing_, which
 * later decides who hears the outcome; once the show has ended, further codes are ignored until
 * the next one.
 */
#include "ads/simulated/simulated_ad_network.hpp"

#include "ads/contracts/ad_trace.hpp"
#include "ads/contracts/i_interstitial_ad_manager.hpp"
#include "ads/contracts/i_reward_ad_manager.hpp"

#include "qf/domain.hpp"
#include "qf/native_extension.hpp"

namespace ads {

SimulatedAdNetwork::SimulatedAdNetwork(const AdDeps& deps, std::string networkName, Managers joins)
    : AdNetworkBase(deps, std::move(networkName), joins) {}

qf::NativeExtension* SimulatedAdNetwork::extension() {
  // A lookup that found nothing is remembered too; only a changed networkName leads to a new one.
  if (looked_ && extensionName_ == networkName) return extension_.get();
  looked_ = true;
  extensionName_ = networkName;
  if (extension_) extension_->dispose();
  extension_ = qf::NativeExtension::create(EXTENSION_PREFIX + networkName);
  if (extension_) {
    qf::Domain::Scope hostCode(nullptr);
    // Needs an object already owned by a shared_ptr, so extension() cannot be used during
    // construction. The listener holds a weak pointer because the adapter owns the extension, and
    // a strong one would keep both alive for good.
    std::weak_ptr<AdNetworkBase> weak = std::static_pointer_cast<AdNetworkBase>(shared_from_this());
    extension_->on(qf::StatusEvent::STATUS, [this, weak](qf::Event& e) {
      auto self = weak.lock();
      auto* status = e.as<qf::StatusEvent>();
      if (self && status) onOutcome(status->code);
    });
  }
  return extension_.get();
}

bool SimulatedAdNetwork::simulated() { return extension() != nullptr; }

// False covers a missing extension, a missing function and a native error alike, and `result` is
// then left untouched.
bool SimulatedAdNetwork::call(const std::string& function, const qf::List& args, qf::Value* result) {
  qf::NativeExtension* ext = extension();
  if (!ext || !ext->hasFunction(function)) return false;
  try {
    qf::Value answer = ext->call(function, args);
    if (result) *result = answer;
    return true;
  } catch (const qf::NativeExtensionError& e) {
    adTrace(networkName + " " + function + " failed: " + e.what());
    return false;
  }
}

void SimulatedAdNetwork::showAd(const std::string& location) {
  AdNetworkBase::showAd(location);
  showing_ = Showing::Interstitial;
  if (!call("showInterstitial", {location})) backup();
}

bool SimulatedAdNetwork::isRewardedVideoAvailable(const std::string& videoType, const std::string&,
                                                  const std::string&, const std::string&) {
  qf::Value answer;
  return call("hasRewardedVideo", {videoType}, &answer) && answer.toFlag();
}

void SimulatedAdNetwork::showRewardedVideo() {
  showing_ = Showing::Video;
  if (!call("showRewardedVideo", {})) videoResult(false);
}

void SimulatedAdNetwork::onOutcome(const std::string& code) {
  if (showing_ == Showing::Nothing) return;
  adTrace(networkName + " outcome " + code);
  bool failed = code == "noFill" || code == "error";
  if (showing_ == Showing::Interstitial) {
    if (failed) backup();
    else if (code == "filled" || code == "closed") showing_ = Showing::Nothing;
    return;
  }
  if (code == "completed") videoResult(true);
  else if (failed || code == "closed") videoResult(false);
}

void SimulatedAdNetwork::backup() {
  // Cleared before the manager is called, so that a new show started from inside that call keeps
  // its own state.
  showing_ = Showing::Nothing;
  if (auto manager = interstitialAdManager()) manager->showBackupAd();
}

void SimulatedAdNetwork::videoResult(bool completed) {
  showing_ = Showing::Nothing;
  auto manager = rewardAdManager();
  if (!manager) return;
  if (completed) manager->videoSuccess();
  else manager->videoFail();
}

} // namespace ads

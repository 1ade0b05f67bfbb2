/*
 * Adapts networks that offer rewarded videos, two of which also serve interstitials. The reward
 * manager hears the outcome of a video through report(), mostly from a later SDK status and
 * directly when there is nothing to show. Where one SDK serves both kinds of ad, a flag set at
 * show time tells a status for one kind from a status for the other. Status texts made of several
 * parts are split by fields().
 */
#include "ads/adapters/reward_adapters.hpp"

#include "ads/contracts/ad_host.hpp"
#include "ads/contracts/i_interstitial_ad_manager.hpp"
#include "ads/contracts/i_reward_ad_manager.hpp"
#include "services/port/host_port.hpp"

#include <cstdlib>

namespace ads {
namespace {

// The manager may be absent; the outcome is then dropped.
void report(const std::shared_ptr<IRewardAdManager>& manager, bool success) {
  if (!manager) return;
  if (success)
    manager->videoSuccess();
  else
    manager->videoFail();
}

// "<a>|<b>": the two fields; the second empty without a "|".
std::pair<std::string, std::string> fields(const std::string& text) {
  std::size_t bar = text.find('|');
  if (bar == std::string::npos) return {text, ""};
  std::size_t next = text.find('|', bar + 1);
  // A third field and anything after it is cut off: "a|b|c" gives "a" and "b".
  return {text.substr(0, bar), text.substr(bar + 1, next == std::string::npos ? next : next - bar - 1)};
}

} // namespace

// ---- AppLovin ----

ApplovinAd::ApplovinAd(const AdDeps& deps)
    : AdNetworkBase(deps, "applovin", Managers::Both), sdk_(deps.port, "applovin") {
  sdk_.start("setSdkKey", {settings().get("lov").value_or("")}, {0});
  sdk_.start("setVerboseLogging", {true});
  sdk_.start("initialize");
  sdk_.start("preloadRewardedVideo");
  supportsRewardedVideo = true;
  // Load events: the level is the ad type; a failure's is "<type>|<error code>".
  sdk_.on("adLoaded", [this](const std::string& level) { onLoaded(level, true); });
  // For "INTERSTITIAL|204" the type is "INTERSTITIAL" and the code "204", logged as no fill. Other
  // codes are logged as a failed load, and both are handled alike afterwards.
  sdk_.on("adLoadFailed", [this](const std::string& level) {
    auto [type, code] = fields(level);
    port().textDebug(std::string(code == "204" ? "AppLovin: no fill for " : "AppLovin: load failed for ") + type);
    onLoaded(type, false);
  });
  sdk_.on("reward", [this](const std::string& description) { onReward(description); });
}

// A loaded rewards video sets the availability flag. A failure matters only for an interstitial
// that was asked for; the request is cleared first, so that a repeated failure does not show a
// second backup. A failed rewards preload has no effect here.
void ApplovinAd::onLoaded(const std::string& adType, bool success) {
  if (success) {
    if (adType == "REWARDED") rewardVideoAvailable_ = true;
    return;
  }
  if (adType != "INTERSTITIAL" || !adRequested_) return;
  adRequested_ = false;
  if (auto manager = interstitialAdManager()) manager->showBackupAd();
}

// Any description but "ACCEPTED" counts as a failed video. After an accepted one the next video is
// preloaded, because showing it cleared the availability flag.
void ApplovinAd::onReward(const std::string& description) {
  bool accepted = description == "ACCEPTED";
  report(rewardAdManager(), accepted);
  if (accepted) sdk_.call("preloadRewardedVideo");
}

void ApplovinAd::showAd(const std::string& location) {
  AdNetworkBase::showAd(location);
  adRequested_ = true;
  sdk_.call("loadAndShowInterstitial");
}

bool ApplovinAd::isRewardedVideoAvailable(const std::string&, const std::string&, const std::string&,
                                          const std::string&) {
  host().track("isRewardVideoAvailable-" + networkName);
  return rewardVideoAvailable_;
}

void ApplovinAd::showRewardedVideo() {
  // Cleared before showing, so the same video is not offered twice; the next "REWARDED" load sets
  // it again.
  rewardVideoAvailable_ = false;
  sdk_.call("showRewardedVideo");
}

// ---- Vungle ----

VungleAd::VungleAd(const AdDeps& deps) : AdNetworkBase(deps, "vungle", Managers::Both), sdk_(deps.port, "vungle") {
  if (sdk_.ask("isSupported")) {
    // The SDK takes a list of ids as its single argument, hence a list inside the argument list;
    // the secret mark covers that whole argument.
    qf::List appIds{settings().get("vun").value_or("")};
    sdk_.start("create", {qf::Value(std::move(appIds))}, {0});
    sdk_.start("setBackButtonEnabled", {true});
  } else {
    port().textDebug("Vungle is not supported on this device");
  }
  supportsRewardedVideo = true;
  sdk_.on("AD_FINISHED", [this](const std::string&) { port().textDebug("Vungle: AD_FINISHED"); });
  sdk_.on("AD_STARTED", [this](const std::string&) { port().textDebug("Vungle: AD_STARTED"); });
  // The level is "<seconds watched>|<length in seconds>".
  sdk_.on("AD_VIEWED", [this](const std::string& level) { onViewed(level); });
}

// The same status arrives for interstitials and rewarded videos, so the flag decides whether it
// may report at all, and clearing it limits a show to one report.
void VungleAd::onViewed(const std::string& watchedAndLength) {
  if (!showingRewardedVideo_) return;
  showingRewardedVideo_ = false;
  auto [watched, length] = fields(watchedAndLength);
  // More than nine tenths must have been watched: "28|30" is about 0.93 and succeeds, while
  // "27|30" is exactly 0.9 and fails. Text that is not a number reads as 0.
  double seconds = std::strtod(watched.c_str(), nullptr), of = std::strtod(length.c_str(), nullptr);
  // A video of no length earns nothing.
  report(rewardAdManager(), of > 0 && seconds / of > 0.9);
}

void VungleAd::showAd(const std::string& location) {
  AdNetworkBase::showAd(location);
  // Ensures that viewing this interstitial is not reported as a rewarded video.
  showingRewardedVideo_ = false;
  if (!sdk_.ask("isAdAvailable")) {
    if (auto manager = interstitialAdManager()) manager->showBackupAd();
    return;
  }
  sdk_.call("displayAd");
}

bool VungleAd::isRewardedVideoAvailable(const std::string&, const std::string&, const std::string&,
                                        const std::string&) {
  return sdk_.ask("isAdAvailable");
}

void VungleAd::showRewardedVideo() {
  showingRewardedVideo_ = true;
  if (sdk_.ask("isAdAvailable")) {
    sdk_.call("displayIncentivizedAd", {"", true});
    return;
  }
  // With no video shown the flag must go back, or the next viewed status would be taken for this
  // request. The failure is reported at once.
  showingRewardedVideo_ = false;
  report(rewardAdManager(), false);
}

// ---- AdColony ----

AdColonyAd::AdColonyAd(const AdDeps& deps)
    : AdNetworkBase(deps, "adcolony", Managers::Reward), sdk_(deps.port, "adcolony") {
  appId_ = settings().sub("adc", "appID").value_or("");
  rewardZone_ = settings().sub("adc", "rewardZone").value_or("");
  if (sdk_.ask("isSupported")) {
    // The result is packed into the status code, not the level, so a handler for one fixed code
    // could not match it. A code such as "V4VCReward|true|5" reports success; any other second
    // field reports failure.
    sdk_.onAny([this](const std::string& code, const std::string&) {
      if (code.find("V4VCReward") == std::string::npos) return;
      report(rewardAdManager(), fields(code).second == "true");
    });
    // Of the three arguments just the app id, at position 1, is marked secret.
    sdk_.start("configure", {"1.0", appId_, rewardZone_}, {1});
  }
  supportsRewardedVideo = true;
}

bool AdColonyAd::isRewardedVideoAvailable(const std::string&, const std::string&, const std::string&,
                                          const std::string&) {
  return sdk_.ask("isVideoAvailable", {rewardZone_});
}

void AdColonyAd::showRewardedVideo() {
  // Asked again at show time, since the answer given to isRewardedVideoAvailable() may be out of
  // date by now.
  if (sdk_.ask("isVideoAvailable", {rewardZone_}))
    sdk_.call("showVideo", {false, rewardZone_});
  else
    report(rewardAdManager(), false);
}

} // namespace ads

/*
 * Runs rewarded videos in two zones, one for rewards and one for rescues, each with its own
 * readiness flag, confirmation flag and set of texts. After init() the SDK reports that it has
 * started, the zones named by the configured mode are loaded, and a ready status sets the zone's
 * flag. The game first calls isRewardedVideoAvailable(), which also fixes the mode that
 * showRewardedVideo() then uses. A confirmation is just noted when it arrives; closing the video
 * decides the result sent to the game and loads the zone again.
 */
#include "ads/adapters/mediabrix_ad.hpp"

#include "ads/contracts/ad_host.hpp"
#include "services/port/host_port.hpp"

#include "qf/application.hpp"
#include "qf/domain.hpp"

namespace ads {

using services::HostPort;

// The base class gets an empty name at first; init() fills in networkName, which the tracking
// names are built from.
MediaBrixAd::MediaBrixAd(const AdDeps& deps)
    : AdNetworkBase(deps, "", Managers::Reward), sdk_(deps.port, "mediabrix"),
      retryTimer_(120000, false, [this] { onRetry(); }) {}

// The application object outlives the adapter and its listener captures this, so it must be
// removed here. exiting_ is empty if init() has not run.
MediaBrixAd::~MediaBrixAd() {
  if (exiting_) qf::Application::instance().removeEventListener(qf::Event::EXITING, exiting_);
}

void MediaBrixAd::track(const std::string& name) const { host().track(name); }

// The order matters: setVars() copies the texts that readSettings() fills in, and listen() must
// come before the SDK's init so that "onStarted", which triggers the first loads, has a handler.
void MediaBrixAd::init() {
  networkName = "mediabrix";
  readSettings();
  setVars();
  hookLifecycle();
  listen();
  supportsRewardedVideo = true;
  sdk_.start("init", {MANIFEST_BASE, appID_}, {1});
}

void MediaBrixAd::readSettings() {
  std::optional<std::string> appID = settings().sub("mbr", "appID");
  // The setting has two forms. Without an "appID" part the whole value is the app id, and the
  // texts and the mode are left untouched.
  if (!appID) {
    appID_ = settings().get("mbr").value_or("");
    return;
  }
  auto sub = [&](std::string_view name) { return settings().sub("mbr", name).value_or(""); };
  appID_ = *appID;
  achievementText_ = sub("achievementText");
  rewardText_ = sub("rewardText");
  supportMode_ = sub("mode");
  // The rescue texts default to the reward texts and are replaced one by one: with a helpTitle but
  // no helpText, the rescue zone shows its own title above the ordinary reward text.
  rescueTitle_ = achievementText_;
  rescueText_ = rewardText_;
  if (std::string helpTitle = sub("helpTitle"); !helpTitle.empty()) rescueTitle_ = helpTitle;
  if (std::string helpText = sub("helpText"); !helpText.empty()) rescueText_ = helpText;
}

// Rebuilds both text sets from the current members. It has to run after any change to them, since
// loadZone() sends these prepared objects and does not read the members.
void MediaBrixAd::setVars() {
  auto vars = [this](const std::string& title, const std::string& achievement, const std::string& reward) {
    qf::Object v;
    v.set("title", title);
    v.set("optinbuttonText", "Watch Now!");
    v.set("enticeText", "Just watch this short video for ");
    v.set("rescueTitle", rescueTitle_);
    v.set("loadingText", "Loading");
    v.set("achievementText", achievement);
    v.set("rewardText", reward);
    v.set("useMBbutton", "true");
    return v;
  };
  mbVars_ = vars(achievementText_, achievementText_, rewardText_);
  mbRescueVars_ = vars(rescueTitle_, rescueText_, rescueText_);
}

void MediaBrixAd::hookLifecycle() {
  qf::Domain::Scope hostCode(nullptr);
  // In the background the SDK is paused and no retry may fire. On return the retry timer starts
  // again only if no rewards video is waiting, so a ready video is not loaded a second time.
  on(qf::Event::DEACTIVATE, [this](qf::Event&) {
    sdk_.call("pause");
    retryTimer_.stop();
  });
  on(qf::Event::ACTIVATE, [this](qf::Event&) {
    sdk_.call("resume");
    if (!isReadyRewards_) retryTimer_.start();
  });
  exiting_ = qf::Application::instance().on(qf::Event::EXITING, [this](qf::Event&) { sdk_.call("destroy"); });
}

// The SDK's listener callbacks arrive as its status codes, the zone as the level.
void MediaBrixAd::listen() {
  sdk_.on("onStarted", [this](const std::string&) { onStarted(); });
  sdk_.on("onAdReady", [this](const std::string& zone) {
    if (zone == ZONE_RESCUE) {
      isReadyViews_ = true;
      track("viewAdReady-" + networkName);
    } else if (zone == ZONE_REWARDS) {
      isReadyRewards_ = true;
      track("rewardVideoReady-" + networkName);
    }
  });
  // Just notes that the reward was earned. The game hears of it in onAdClosed(), once the video is
  // gone.
  sdk_.on("onAdRewardConfirmation", [this](const std::string& zone) {
    if (zone == ZONE_RESCUE)
      rewardViews_ = true;
    else if (zone == ZONE_REWARDS)
      rewardRewards_ = true;
  });
  sdk_.on("onAdClosed", [this](const std::string& zone) { onAdClosed(zone); });
  sdk_.on("onAdUnavailable", [this](const std::string& zone) { onAdUnavailable(zone); });
}

// A mode of "both" passes both tests and loads two zones; a mode other than these three loads
// none.
void MediaBrixAd::onStarted() {
  track("loadingRewardAd-" + networkName);
  if (supportMode_ == "rewards" || supportMode_ == "both") loadZone(ZONE_REWARDS);
  if (supportMode_ == "rescue" || supportMode_ == "both") loadZone(ZONE_RESCUE);
}

void MediaBrixAd::loadZone(const std::string& zone) {
  bool rewards = zone == ZONE_REWARDS;
  track((rewards ? "loadingRewardAd-" : "loadingViewsRescueVideo-") + networkName);
  sdk_.call("load", {zone, qf::Value(rewards ? mbVars_ : mbRescueVars_)});
}

// Not a plain query: it stores currentMode_ for the next showRewardedVideo() and may replace the
// texts. The value "replace" stands for the configured one. For example, videoType "replace" with
// supportMode_ "both" becomes "both" and then "rewards", so isReadyRewards_ is returned.
bool MediaBrixAd::isRewardedVideoAvailable(const std::string& videoType, const std::string& videoTitle,
                                           const std::string& bonusOffer, const std::string&) {
  currentMode_ = videoType;
  if (currentMode_ == "help")
    currentMode_ = "rescue";
  else if (currentMode_ == "replace")
    currentMode_ = supportMode_;
  else if (currentMode_ == "achievement")
    currentMode_ = "rewards";
  if (currentMode_ == "both") currentMode_ = "rewards";
  // New texts reach the network with the zone's next load.
  if (videoTitle != "replace") achievementText_ = videoTitle;
  if (bonusOffer != "replace") rewardText_ = bonusOffer;
  setVars();
  if (currentMode_ == "rewards") return isReadyRewards_;
  if (currentMode_ == "rescue") return isReadyViews_;
  // A type that maps to neither zone is tracked with its name and reported as unavailable.
  track("rewardStats-mediabrix-fail-unsupported-type: " + currentMode_);
  return false;
}

void MediaBrixAd::showRewardedVideo() {
  if (currentMode_ == "rewards") return showZone(ZONE_REWARDS);
  if (currentMode_ == "rescue") return showZone(ZONE_RESCUE);
  // No zone of that kind: the game still hears how its request ended.
  port().notifyGame("rewardVideoFail");
}

// Both flags are cleared before the SDK is called. Clearing ready makes a second request fail at
// once until the zone has loaded again, and clearing the confirmation keeps one left from an
// earlier video from rewarding this one.
void MediaBrixAd::showZone(const std::string& zone) {
  bool rewards = zone == ZONE_REWARDS;
  bool& ready = rewards ? isReadyRewards_ : isReadyViews_;
  if (!ready) {
    port().notifyGame("rewardVideoFail");
    return;
  }
  track((rewards ? "showingRewardVideo-" : "showingViewsRescueVideo-") + networkName);
  ready = false;
  (rewards ? rewardRewards_ : rewardViews_) = false;
  sdk_.call("show", {zone});
}

// Exactly one result goes to the game for each close of a known zone: complete if a confirmation
// came first, otherwise fail. Either way the zone is loaded again for the next request.
void MediaBrixAd::onAdClosed(const std::string& zone) {
  HostPort& host = port();
  if (zone != ZONE_REWARDS && zone != ZONE_RESCUE) return;
  bool rewards = zone == ZONE_REWARDS;
  bool& confirmed = rewards ? rewardRewards_ : rewardViews_;
  if (confirmed) {
    // Used up here, so that a repeated close is not rewarded twice.
    confirmed = false;
    host.notifyGame("rewardVideoComplete");
    track((rewards ? "rewardSuccess-" : "rescueViewSuccess-") + networkName);
    loadZone(zone);
    return;
  }
  track((rewards ? "rewardDeclined-" : "rescueViewdDeclined-") + networkName);
  loadZone(zone);
  host.notifyGame("rewardVideoFail");
}

void MediaBrixAd::onAdUnavailable(const std::string& zone) {
  // The retry timer serves the rewards zone alone; an unavailable rescue video is just tracked.
  if (zone == ZONE_REWARDS) retryTimer_.start();
  track(zone + "-Unavailable-" + networkName);
}

void MediaBrixAd::onRetry() {
  track("mediaBrixRecheckFromTimer");
  retryTimer_.stop();
  // A video may have become ready while the timer ran; then no new load is needed.
  if (!isReadyRewards_) loadZone(ZONE_REWARDS);
}

} // namespace ads

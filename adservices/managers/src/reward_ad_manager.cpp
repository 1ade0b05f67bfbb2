/*
 * Takes a reward video from the availability check to its result. isRewardedVideoAvailable walks
 * the priority list and remembers the first adapter that has a video; requestRewardedVideo then
 * goes through the adapter's own opt-in, the game's or the built-in screen, and showRewardVideo
 * starts it. The check has to come first, because a request without a remembered adapter is
 * answered with "rewardVideoFail". The adapter's report is passed to the game once per video, and
 * game input stays stopped while a built-in screen is up.
 */
#include "ads/managers/reward_ad_manager.hpp"

#include "ads/contracts/ad_host.hpp"
#include "ads/server/ad_server.hpp"
#include "ads/server/ad_server_replies.hpp"
#include "ads/contracts/ad_trace.hpp"
#include "services/port/host_port.hpp"

#include "qf/log.hpp"
#include "qf/loop.hpp"

#include <exception>

namespace ads {
const std::vector<std::string>& RewardAdManager::builtInPriorityList() {
  static const std::vector<std::string> list{"mediabrix", "hyprmx",  "supersonic",
                                             "inmobi",    "adcolony", "testRewardVideoAd"};
  return list;
}

// Used when the order reply is not JSON. It lacks "testRewardVideoAd", so after such a reply an
// adapter of that name is no longer consulted.
const std::vector<std::string>& RewardAdManager::fallbackPriorityList() {
  static const std::vector<std::string> list{"mediabrix", "hyprmx", "supersonic", "inmobi", "adcolony"};
  return list;
}

RewardAdManager::RewardAdManager(const AdDeps& deps) : deps_(deps) {
  debug("Reward Ad Manager Created v2");
  // The close actions first check that their screen is still up, so a press that arrives after the
  // timer has closed it does nothing.
  RewardScreens::Actions actions{
      .claim = [this] { userOptIn(); },
      .cancel = [this] { userCancel(); },
      .closeSuccess = [this] { if (screens_->showing(Screen::Success)) closeScreen(Screen::Success); },
      .closeFailure = [this] { if (screens_->showing(Screen::Failure)) closeScreen(Screen::Failure); },
  };
  // Any orientation other than exactly "landscape" loads the portrait modules.
  screens_ = std::make_unique<RewardScreens>(deps_, deps_.port.orientation() == "landscape", std::move(actions));
  AdServer::get(deps_.servers, "getRewardedAdOrder", {}, alive_, [this](const std::string& body) { applyOrderReply(body); }, {});
}

void RewardAdManager::debug(const std::string& text) const { deps_.port.textDebug(text); }
void RewardAdManager::track(const std::string& event) const { deps_.host.track(event); }

// The timer callbacks capture this, so pending ones must not outlive the manager. A zero slot
// means no timer is pending.
RewardAdManager::~RewardAdManager() {
  for (qf::TimerId timer : closeTimers_)
    if (timer) qf::Loop::instance().timers().cancel(timer);
}

void RewardAdManager::applyOrderReply(const std::string& text) {
  RewardOrderReply reply = parseRewardOrder(text);
  switch (reply.kind) {
  case RewardOrderReply::Kind::NotJson:
    rewardedAdPriorityList_ = fallbackPriorityList();
    break;
  case RewardOrderReply::Kind::NotAList:
    // Nothing usable came: the order in force stays.
    break;
  case RewardOrderReply::Kind::Order:
    // Taken even when the list is empty; chooseProvider then finds nobody to ask and availability
    // checks fail.
    rewardedAdPriorityList_ = reply.names;
    break;
  }
  std::string names;
  for (const std::string& name : rewardedAdPriorityList_) names += (names.empty() ? "" : ", ") + name;
  adTrace("reward order: " + (names.empty() ? std::string("none") : names));
}

void RewardAdManager::includeAdProvider(std::shared_ptr<AdNetworkBase> adProvider) {
  if (adProvider) adProviders_.push_back(std::move(adProvider));
}

void RewardAdManager::pause() {
  // Works on a copy of the list, so an adapter that leads to another include while being called
  // cannot invalidate the loop; resume does the same.
  for (const auto& adapter : std::vector(adProviders_)) adapter->pause();
}

void RewardAdManager::resume() {
  for (const auto& adapter : std::vector(adProviders_)) adapter->resume();
}

// An invalid function clears the game's opt-in and brings back the built-in one. The same member
// decides in result whether the success and failure screens appear.
void RewardAdManager::supplyRewardUI(const qf::Function& showFunction) {
  showOptInFunction_ = showFunction.valid() ? showFunction : qf::Function();
}

// "replace" stands for the built-in wording, and the "mbr" settings can override that wording but
// not a text of the caller's own. With "Well done" as the title setting, "replace" becomes "Good
// job!" and then "Well done", while "Hi" stays "Hi". A caller who passes "Good job!" literally
// gets the setting too. The confirmation has no such setting.
void RewardAdManager::updateText(std::string title, std::string offer, std::string confirmation) {
  if (title == "replace") title = "Good job!";
  if (offer == "replace") offer = "Get a bonus!";
  if (confirmation == "replace") confirmation = "Bonus Awarded!";
  const services::SettingsView& settings = deps_.settings;
  if (auto mbrTitle = settings.sub("mbr", "achievementText"); mbrTitle && title == "Good job!") title = *mbrTitle;
  if (auto mbrOffer = settings.sub("mbr", "rewardText"); mbrOffer && offer == "Get a bonus!") offer = *mbrOffer;
  texts_ = {std::move(title), std::move(offer), std::move(confirmation)};
  screens_->setTexts(texts_);
}

bool RewardAdManager::isRewardedVideoAvailable(const std::string& videoType, const std::string& videoTitle,
                                               const std::string& bonusOffer, const std::string& bonusConfirmation) {
  track("isRewardedVideoAvailable-" + videoType);
  // The type and the texts must be stored before chooseProvider runs, as it passes both to every
  // adapter it asks.
  videoType_ = videoType;
  updateText(videoTitle, bonusOffer, bonusConfirmation);
  chooseProvider();
  if (!rewardedVideoProvider_) {
    track("isRewardedVideoAvailable-fail-" + videoType_);
    adTrace("video " + videoType_ + ": no network has one");
    return false;
  }
  std::shared_ptr<AdNetworkBase> chosen = rewardedVideoProvider_;
  // The chosen adapter is asked a second time and this answer is the one returned, so it can be
  // false although the search has just found a video.
  bool available = chosen->isRewardedVideoAvailable(videoType_, texts_.title, texts_.offer, texts_.confirmation);
  adTrace("video " + videoType_ + ": " + chosen->networkName + (available ? " has one" : " has none now"));
  return available;
}

// Priority beats order of inclusion: with the list "hyprmx, inmobi" and both having a video,
// hyprmx wins even if inmobi was included first. The earlier choice is dropped at the start, so a
// search without success leaves none. Copies of both lists keep the loops valid if an adapter's
// answer changes them.
void RewardAdManager::chooseProvider() {
  track("rewardStats-getRewardedVideoProvider");
  rewardedVideoProvider_ = nullptr;
  for (const std::string& name : std::vector(rewardedAdPriorityList_)) {
    for (const auto& adapter : std::vector(adProviders_)) {
      if (adapter->networkName != name) continue;
      track("rewardStats-check-" + name);
      bool available = adapter->isRewardedVideoAvailable(videoType_, texts_.title, texts_.offer, texts_.confirmation);
      track("rewardStats-" + name + (available ? "-success" : "-fail"));
      if (available) {
        rewardedVideoProvider_ = adapter;
        return;
      }
    }
  }
}

// With type "coins" and network "inmobi", the prefix "rewardStats-showOptIn-" gives
// "rewardStats-showOptIn-coins-inmobi".
std::string RewardAdManager::withType(const std::string& prefix, const std::string& network) const {
  return prefix + videoType_ + "-" + network;
}

void RewardAdManager::requestRewardedVideo() {
  track("requestRewardedVideo-" + videoType_);
  std::shared_ptr<AdNetworkBase> chosen = rewardedVideoProvider_;
  if (!chosen) {
    track("requestRewardedVideo-noproviders");
    adTrace("video request " + videoType_ + ": no network chosen");
    tellGame("rewardVideoFail");
    return;
  }
  const std::string& network = chosen->networkName;
  // Such an adapter asks the user itself, so neither the game's opt-in nor the built-in screen
  // comes first.
  if (chosen->includesRewardUI()) return showRewardVideo();
  if (showOptInFunction_.valid()) {
    track("rewardStats-showCustomOptIn-" + network);
    track(withType("rewardStats-showCustomOptIn-", network));
    adTrace("video request " + videoType_ + ": the game's opt-in for " + network);
    // Called through a copy, because the game may replace or clear the function with
    // supplyRewardUI while it runs. The answer comes back through customOptIn, which needs the
    // chosen adapter still in place.
    qf::Function ask = showOptInFunction_;
    try {
      ask(qf::List{videoType_, texts_.title});
    } catch (const std::exception& e) {
      qf::log::error(std::string("the game's reward opt-in failed: ") + e.what());
    }
    return;
  }
  track("rewardStats-showOptIn-" + network);
  track(withType("rewardStats-showOptIn-", network));
  adTrace("video request " + videoType_ + ": opt-in screen for " + network);
  showOptIn();
}

// Takes the adapter out of the member, so one choice plays one video: a second press of the claim
// button finds none and stops in userOptIn.
void RewardAdManager::showRewardVideo() {
  std::shared_ptr<AdNetworkBase> adapter = std::move(rewardedVideoProvider_);
  rewardedVideoProvider_ = nullptr;
  if (!adapter) return;
  track("ShowRewardedVideoCalled-" + adapter->networkName);
  // An adapter with its own opt-in tells the game itself and never reports here.
  videoOutstanding_ = !adapter->includesRewardUI();
  playingNetwork_ = adapter->networkName;
  adTrace("video shown by " + adapter->networkName);
  // Comes last because the adapter may report from inside this call, and result relies on
  // videoOutstanding_ and playingNetwork_.
  adapter->showRewardedVideo();
}

// Opting out is only tracked: the choice stays and the game, which asked the question itself, gets
// no message.
void RewardAdManager::customOptIn(bool optIn) {
  if (!rewardedVideoProvider_) return;
  const std::string network = rewardedVideoProvider_->networkName;
  const char* prefix = optIn ? "rewardStats-customOptIn-" : "rewardStats-customOptOut-";
  track(prefix + network);
  track(withType(prefix, network));
  if (optIn) showRewardVideo();
}

void RewardAdManager::showOptIn() {
  if (screens_->showing(Screen::OptIn)) return;
  if (!screens_->show(Screen::OptIn)) return;
  // Reached only once the screen is really on the stage; otherwise input would be stopped with
  // nothing there to end it.
  stopInput();
}

// Leaves the opt-in screen up; result takes it down when the adapter reports.
void RewardAdManager::userOptIn() {
  if (!rewardedVideoProvider_) return;
  track("rewardStats-userOptIn-" + rewardedVideoProvider_->networkName);
  showRewardVideo();
}

// After the video has been started the chosen adapter is gone, so a late press of cancel is
// ignored and cannot send the game a failure beside the real result.
void RewardAdManager::userCancel() {
  if (!rewardedVideoProvider_) return;
  track("rewardStats-userCancel-" + rewardedVideoProvider_->networkName);
  if (screens_->remove(Screen::OptIn)) resumeInputWhenNoScreen();
  tellGame("rewardVideoFail");
}

void RewardAdManager::videoSuccess() { result(true); }
void RewardAdManager::videoFail() { result(false); }

void RewardAdManager::result(bool earned) {
  const char* message = earned ? "rewardVideoComplete" : "rewardVideoFail";
  if (!videoOutstanding_) {
    debug(std::string("Ignoring ") + (earned ? "videoSuccess" : "videoFail") + ": no video is playing");
    adTrace(std::string("result ignored: ") + message + " without a video playing");
    return;
  }
  // Cleared before the game is told, so a repeated report, even one made from inside that call, is
  // ignored.
  videoOutstanding_ = false;
  adTrace("video of " + playingNetwork_ + (earned ? " completed" : " failed"));
  screens_->remove(Screen::OptIn);
  tellGame(message);
  Screen screen = earned ? Screen::Success : Screen::Failure;
  // A game with its own opt-in gets only the message. Input is not resumed between removing the
  // opt-in and this point, so passing from one screen to the next does not open the game to
  // touches in between.
  if (!showOptInFunction_.valid() && !screens_->showing(screen) && screens_->show(screen)) {
    stopInput();
    startCloseTimer(screen);
  }
  resumeInputWhenNoScreen();
}

void RewardAdManager::startCloseTimer(Screen screen) {
  qf::Domain::Scope hostCode(nullptr);
  qf::TimerId& timer = closeTimers_[std::size_t(screen)];
  // Each screen has one slot, so a new timer replaces the pending one.
  if (timer) qf::Loop::instance().timers().cancel(timer);
  timer = qf::Loop::instance().timers().setTimeout(CLOSE_AFTER_MS, [this, screen] {
    // This timer has already fired; clearing the slot keeps closeScreen from cancelling a spent
    // id.
    closeTimers_[std::size_t(screen)] = 0;
    closeScreen(screen);
  }, this);
}

// Serves both the timer and the close button. Cancelling the timer matters for the button: left
// running, it would cut short a later showing of the same screen.
void RewardAdManager::closeScreen(Screen screen) {
  qf::TimerId& timer = closeTimers_[std::size_t(screen)];
  if (timer) qf::Loop::instance().timers().cancel(timer);
  timer = 0;
  screens_->remove(screen);
  resumeInputWhenNoScreen();
}

void RewardAdManager::stopInput() {
  if (inputStopped_) return;
  inputStopped_ = true;
  deps_.host.setGameTouchable(false);
}

// Acts only if this manager stopped the input and no screen is left, so each
// setGameTouchable(false) is matched by at most one true.
void RewardAdManager::resumeInputWhenNoScreen() {
  if (!inputStopped_ || screens_->anyShowing()) return;
  inputStopped_ = false;
  deps_.host.setGameTouchable(true);
}

void RewardAdManager::tellGame(const char* message) {
  adTrace(std::string("to game ") + message);
  deps_.port.notifyGame(message);
}

} // namespace ads

/*
 * Serves the game's three rewarded-video kinds through one mediation bridge, using a table that
 * ties each kind to its bridge calls, events, ready flag and tracking names. Construction sends
 * the `zpk` settings to the bridge, then attaches the listeners. An availability check remembers
 * the kind and title that an unfiltered request will use. A request either shows the ad or asks
 * the game for an opt-in, whose answer comes back in a separate call. Bridge events update the
 * ready flags and the grant flag, which decides what the game hears when an ad closes. An
 * interstitial manager passed in shares the bridge, so its events arrive here and are forwarded.
 */
#include "ads/murvane/reward_ad_manager_murvane.hpp"

#include "ads/contracts/ad_host.hpp"
#include "ads/murvane/interstitial_ad_manager_murvane.hpp"
#include "ads/murvane/murvane.hpp"
#include "services/port/host_port.hpp"

#include "qf/domain.hpp"

#include <array>
#include <charconv>
#include <cstdint>

namespace ads {
namespace {

using Text = std::optional<std::string>;

// Slot names of the neutral kind. They go out as filters and come back as the `param` of neutral
// readiness events, so both uses must keep the same spelling.
constexpr const char* FIRST_NEUTRAL = "firstNeutral";
constexpr const char* SECOND_NEUTRAL = "secondNeutral";

// An absent text becomes the word null in log lines and tracking names, as in
// requestRewardedVideoFiltered-standard-null.
std::string shown(const Text& text) { return text ? *text : "null"; }
std::string shown(bool flag) { return flag ? "true" : "false"; }

// A grant the game can take: a whole number from 0 up, nothing else in the text.
std::optional<std::int32_t> wholeAmount(const std::string& text) {
  std::int32_t amount = 0;
  const char* end = text.data() + text.size();
  // Parsing stops at the first character that is not part of the number: "2.5" stops at the point
  // and "12abc" at the a, so `stop` differs from `end`. "99999999999" exceeds 32 bits and sets
  // `error`, and a leading plus is not accepted at all.
  auto [stop, error] = std::from_chars(text.data(), end, amount);
  // The check for a leading minus is needed besides `amount < 0`, because "-0" parses to 0 and
  // would otherwise pass.
  if (text.empty() || error != std::errc() || stop != end || amount < 0 || text[0] == '-') return std::nullopt;
  return amount;
}

} // namespace

// One reward kind and the extension's ad kind behind it.
struct RewardAdManagerMurvane::Kind {
  // The game's name for the kind and the key that `kindOf` compares by content.
  const char* type;
  // The extension's events that end an ad of the kind.
  const char *dismissedEvent, *failedEvent, *grantedEvent;
  // First argument of the kind's show call; the filter is the second.
  const char* tag;
  // Points at the flag that availability checks read and `show` clears. For the neutral kind this
  // is the first slot's flag; the second slot has its own, outside the table.
  bool RewardAdManagerMurvane::*ready;
  // The filter the kind's unfiltered calls pass, and that an absent filter becomes.
  Text ownFilter;
  // The three kinds' bridge functions share these signatures, which lets `request` and `show`
  // serve every kind with one body.
  Text (Murvane::*networkName)(const Text&);
  bool (Murvane::*providesGUI)(const Text&);
  void (Murvane::*showAd)(const Text&, const Text&);
  // Names for tracking and the debug log. The game is told a different set of results, common to
  // all kinds.
  const char *dismissed, *failed, *completed;
};

// Returns nullptr for a type outside the table, so callers taking a type from the game must check
// before using the result.
const RewardAdManagerMurvane::Kind* RewardAdManagerMurvane::kindOf(const std::string& videoType) {
  // Static storage keeps the entries at fixed addresses for the life of the program. The listeners
  // hold references to them, so a table local to the call would leave those dangling.
  static const std::array<Kind, 3> kinds{{
      {REWARD_VIDEO_ACHIEVEMENT, MurvaneEvent::MURVANE_SUCCESS_REWARDED_AD_DISMISSED,
       MurvaneEvent::MURVANE_SUCCESS_REWARDED_AD_FAILED, MurvaneEvent::MURVANE_SUCCESS_REWARD_GRANTED, "success",
       &RewardAdManagerMurvane::readyReward_, std::nullopt, &Murvane::getSuccessAdNetworkName,
       &Murvane::doesSuccessAdProvideGUI, &Murvane::showSuccessAd, "rewardDismissed-murvane-achieve",
       "rewardFail-murvane-achieve", "rewardComplete-murvane-achieve"},
      {REWARD_VIDEO_HELP, MurvaneEvent::MURVANE_HELPER_REWARDED_AD_DISMISSED,
       MurvaneEvent::MURVANE_HELPER_REWARDED_AD_FAILED, MurvaneEvent::MURVANE_HELPER_REWARD_GRANTED, "helper",
       &RewardAdManagerMurvane::readyHelp_, std::nullopt, &Murvane::getHelperAdNetworkName,
       &Murvane::doesHelperAdProvideGUI, &Murvane::showHelperAd, "rewardDismissed-murvane-help",
       "rewardFail-murvane-help", "rewardComplete-murvane-helper"},
      {REWARD_VIDEO_STANDARD, MurvaneEvent::MURVANE_NEUTRAL_REWARDED_AD_DISMISSED,
       MurvaneEvent::MURVANE_NEUTRAL_REWARDED_AD_FAILED, MurvaneEvent::MURVANE_NEUTRAL_REWARD_GRANTED, "neutral",
       &RewardAdManagerMurvane::readyStandard_, FIRST_NEUTRAL, &Murvane::getNeutralAdNetworkName,
       &Murvane::doesNeutralAdProvideGUI, &Murvane::showNeutralAd, "rewardDismissed-murvane-standard",
       "rewardFail-murvane-standard", "rewardComplete-murvane-standard"},
  }};
  for (const Kind& kind : kinds)
    if (videoType == kind.type) return &kind;
  return nullptr;
}

// With an interstitial manager the two share its bridge; without one this manager makes its own,
// and `listen` then skips the interstitial events.
RewardAdManagerMurvane::RewardAdManagerMurvane(const AdDeps& deps,
                                               std::shared_ptr<InterstitialAdManagerMurvane> interstitials)
    : deps_(deps), murvane_(interstitials ? interstitials->bridge() : std::make_shared<Murvane>()) {
  setUp();
  listen(interstitials);
}

void RewardAdManagerMurvane::debug(const std::string& line) const { deps_.port.textDebug(line); }
void RewardAdManagerMurvane::track(const std::string& name) const { deps_.host.track(name); }
Murvane::Text RewardAdManagerMurvane::zpk(std::string_view sub) const { return deps_.settings.sub("zpk", sub); }
// Only the exact text true switches a sub-key on. An absent key compares unequal and counts as
// off, and so does "TRUE" or "yes".
bool RewardAdManagerMurvane::zpkOn(std::string_view sub) const { return zpk(sub) == "true"; }

RewardAdManagerMurvane::~RewardAdManagerMurvane() {
  // The listeners capture `this`, while the bridge was handed the same dispatcher and may outlive
  // this object. Removing them keeps a late event from calling into a destroyed manager.
  if (dispatcher_) dispatcher_->removeAllListeners();
}

// For each included kind the keyword filter is sent before the auto mode call. A missing title or
// text is passed on as absent, not as an empty string.
void RewardAdManagerMurvane::setUp() {
  bool useGameGUI = zpkOn("customUI");
  if (useGameGUI) debug("RewardAdManagerMurvane::useCustomUI");
  if (zpkOn("includeSuccess")) {
    debug("RewardAdManagerMurvane::includeSuccess");
    if (Text keywords = zpk("successFilter")) {
      debug("RewardAdManagerMurvane::successFilter - " + *keywords);
      murvane_->filterSuccessAds(std::nullopt, keywords);
    }
    murvane_->setSuccessAdsAutoMode(zpk("successTitle"), zpk("successText"), useGameGUI);
  }
  if (zpkOn("includeHelper")) {
    debug("RewardAdManagerMurvane::includeHelper");
    if (Text keywords = zpk("helperFilter")) {
      debug("RewardAdManagerMurvane::helperFilter - " + *keywords);
      murvane_->filterHelperAds(std::nullopt, keywords);
    }
    murvane_->setHelperAdsAutoMode(zpk("helperTitle"), "Reward:", zpk("helperText"), "OK", useGameGUI);
  }
  if (zpkOn("includeNeutral")) {
    debug("RewardAdManagerMurvane::includeNeutral");
    if (Text keywords = zpk("neutralFilter")) {
      debug("RewardAdManagerMurvane::neutralFilter - " + *keywords);
      murvane_->filterNeutralAds(FIRST_NEUTRAL, keywords);
    }
    murvane_->setNeutralAdsAutoMode(zpk("neutralTitle"), zpk("neutralText"), useGameGUI);
  }
  // The second neutral slot sends a keyword filter and nothing else; the neutral auto mode call
  // belongs to the block above and names no slot.
  if (zpkOn("includeSecondNeutral")) {
    debug("RewardAdManagerMurvane::includeSecondNeutral");
    if (Text keywords = zpk("secondNeutralFilter")) {
      debug("RewardAdManagerMurvane::secondNeutralFilter - " + *keywords);
      murvane_->filterNeutralAds(SECOND_NEUTRAL, keywords);
    }
  }
  // Runs after the per-kind calls and whatever the settings say, even when no kind was included.
  murvane_->rewardedAdSetupComplete();
}

void RewardAdManagerMurvane::listen(const std::shared_ptr<InterstitialAdManagerMurvane>& interstitials) {
  // The listeners are the host's, whichever module's call made the manager.
  qf::Domain::Scope hostCode(nullptr);
  dispatcher_ = std::make_shared<qf::EventDispatcher>();
  // Registers a handler that runs just for events that really are a `MurvaneEvent`; an event of
  // another type under the same name is ignored.
  auto on = [this](const char* type, auto handler) {
    dispatcher_->on(type, [handler](qf::Event& e) {
      if (auto* event = e.as<MurvaneEvent>()) handler(*event);
    });
  };
  on(MurvaneEvent::MURVANE_VIRTUAL_CURRENCY_GRANTED, [this](const MurvaneEvent& e) { onCurrencyGranted(e); });
  for (const char* type : {REWARD_VIDEO_ACHIEVEMENT, REWARD_VIDEO_HELP, REWARD_VIDEO_STANDARD}) {
    // The dereference needs no check because the loop runs over the table's own three keys.
    // Capturing `kind` by reference refers to the static entry, not to this loop's local name.
    const Kind& kind = *kindOf(type);
    on(kind.dismissedEvent, [this, &kind](const MurvaneEvent&) { onDismissed(kind); });
    on(kind.failedEvent, [this, &kind](const MurvaneEvent&) { onFailed(kind); });
    on(kind.grantedEvent, [this, &kind](const MurvaneEvent&) { onGranted(kind); });
  }
  on(MurvaneEvent::MURVANE_SUCCESS_REWARDED_AD_READY, [this](const MurvaneEvent&) { readyReward_ = true; });
  on(MurvaneEvent::MURVANE_SUCCESS_REWARDED_AD_UNAVAILABLE, [this](const MurvaneEvent&) { readyReward_ = false; });
  on(MurvaneEvent::MURVANE_HELPER_REWARDED_AD_READY, [this](const MurvaneEvent&) { readyHelp_ = true; });
  on(MurvaneEvent::MURVANE_HELPER_REWARDED_AD_UNAVAILABLE, [this](const MurvaneEvent&) { readyHelp_ = false; });
  // Neutral events carry their slot in `param`, so they need a handler that picks the flag, unlike
  // the two kinds above with one flag each.
  on(MurvaneEvent::MURVANE_NEUTRAL_REWARDED_AD_READY, [this](const MurvaneEvent& e) { onNeutralReadiness(e, true); });
  on(MurvaneEvent::MURVANE_NEUTRAL_REWARDED_AD_UNAVAILABLE,
     [this](const MurvaneEvent& e) { onNeutralReadiness(e, false); });
  if (interstitials) {
    // A weak pointer keeps these listeners from prolonging the interstitial manager's life. Once
    // it is gone, `lock` yields null and the event is dropped.
    std::weak_ptr<InterstitialAdManagerMurvane> weak = interstitials;
    auto forward = [weak](void (InterstitialAdManagerMurvane::*handler)(qf::Event&)) {
      return [weak, handler](MurvaneEvent& e) {
        if (auto manager = weak.lock()) (manager.get()->*handler)(e);
      };
    };
    on(MurvaneEvent::MURVANE_INTERSTITIAL_ADS_AVAILABLE,
       forward(&InterstitialAdManagerMurvane::onInterstitialAdsAvailable));
    on(MurvaneEvent::MURVANE_INTERSTITIAL_AD_DISMISSED,
       forward(&InterstitialAdManagerMurvane::onInterstitialAdDismissed));
    on(MurvaneEvent::MURVANE_INTERSTITIAL_AD_FAILED, forward(&InterstitialAdManagerMurvane::onInterstitialAdFailed));
  }
  // Attached last, so the full set of listeners is in place before the bridge can deliver through
  // this dispatcher.
  murvane_->setEventDispatcher(dispatcher_);
}

bool RewardAdManagerMurvane::isRewardedVideoAvailable(const std::string& videoType, const std::string& videoTitle,
                                                      const std::string&, const std::string&) {
  debug("isRewardedVideoAvailable:" + videoType);
  track("isRewardedVideoAvailable-" + videoType);
  // The check has a lasting effect: `requestRewardedVideo` takes no arguments and works on the
  // type stored here. An unknown type is stored too, and the request that follows then shows
  // nothing.
  currentVideoType_ = videoType;
  currentVideoTitle_ = videoTitle;
  const Kind* kind = kindOf(videoType);
  return kind && this->*kind->ready;
}

bool RewardAdManagerMurvane::isRewardedVideoAvailableFiltered(const std::string& videoType, const Filter& filter) {
  debug("isRewardedVideoAvailableFiltered:" + videoType + "-" + shown(filter));
  track("isRewardedVideoAvailableFiltered-" + videoType + "-" + shown(filter));
  currentVideoType_ = videoType;
  const Kind* kind = kindOf(videoType);
  if (!kind) return false;
  // Any filter other than the first slot's name reads the second slot's flag, so "secondNeutral"
  // and "any other" give the same answer. The other kinds ignore the filter here.
  if (videoType == REWARD_VIDEO_STANDARD && filter && *filter != FIRST_NEUTRAL) return readyStandard2_;
  return this->*kind->ready;
}

void RewardAdManagerMurvane::requestRewardedVideo() {
  debug("RewardAdManagerMurvane::requestRewardedVideo");
  track("requestRewardedVideo-" + currentVideoType_);
  rewardGranted_ = false;
  debug("rewardGranted false");
  // For the standard kind this asks the network name under "firstNeutral", asks about the opt-in
  // screen with no filter, and shows under "firstNeutral".
  if (const Kind* kind = kindOf(currentVideoType_)) request(*kind, kind->ownFilter, std::nullopt);
}

void RewardAdManagerMurvane::requestRewardedVideoFiltered(const std::string& videoType, const Filter& filter) {
  debug("RewardAdManagerMurvane::requestRewardedVideoFiltered");
  track("requestRewardedVideoFiltered-" + videoType + "-" + shown(filter));
  currentVideoType_ = videoType;
  rewardGranted_ = false;
  debug("rewardGranted false");
  const Kind* kind = kindOf(videoType);
  if (!kind) return;
  // An absent filter for the standard kind becomes "firstNeutral", while the other two kinds have
  // no own filter and stay absent. With achievement and "gold", the network is asked without a
  // filter but the show uses "gold".
  Filter effective = filter ? filter : kind->ownFilter;
  // The success and helper kinds record the network of their unnamed filter.
  request(*kind, kind->ownFilter ? effective : std::nullopt, effective);
}

// `filter` absent: the unfiltered request, which asks about the opt-in screen
// without a filter and shows under the kind's own.
void RewardAdManagerMurvane::request(const Kind& kind, const Filter& providerFilter, const Filter& filter) {
  Murvane& m = *murvane_;
  // Kept beyond this call, since the opt-in and opt-out statistics name this provider when the
  // game answers later.
  currentProvider_ = (m.*kind.networkName)(providerFilter);
  const Filter& named = filter ? filter : kind.ownFilter;
  // The ad shows at once if it brings its own opt-in screen or the game has supplied none.
  // Otherwise the game is asked, and nothing shows until it calls `customOptIn` or
  // `customOptInFiltered`.
  if ((m.*kind.providesGUI)(filter) || !customUIFunction_.valid()) {
    show(kind, named);
    return;
  }
  // Asked again under the filter the ad would show with, because `currentProvider_` may come from
  // a different one, as for achievement with "gold".
  std::string network = shown((m.*kind.networkName)(named));
  debug("RewardAdManager::showCustomOptIn");
  track("rewardStats-showCustomOptIn-" + network);
  track("rewardStats-showCustomOptIn-" + std::string(kind.type) + "-" + network);
  customUIFunction_({qf::Value(kind.type), qf::Value(currentVideoTitle_)});
}

void RewardAdManagerMurvane::show(const Kind& kind, const Filter& filter) {
  // A close after this show reports only what this show earns.
  rewardGranted_ = false;
  (murvane_.get()->*kind.showAd)(kind.tag, filter);
  // The flag stays down until the extension reports the kind ready again. A neutral show clears
  // the first slot's flag whichever slot it used.
  this->*kind.ready = false;
}

void RewardAdManagerMurvane::customOptIn(bool optIn) {
  if (!optIn) return optedOut();
  std::string provider = shown(currentProvider_);
  debug("rewardStats-customOptIn-" + provider);
  track("rewardStats-customOptIn-" + provider);
  track("rewardStats-customOptIn-" + currentVideoType_ + "-" + provider);
  // Passes no filter even for the standard kind, whereas `customOptInFiltered` falls back to the
  // kind's own filter.
  if (const Kind* kind = kindOf(currentVideoType_)) show(*kind, std::nullopt);
}

void RewardAdManagerMurvane::customOptInFiltered(bool optIn, const Filter& filter) {
  if (!optIn) return optedOut();
  std::string provider = shown(currentProvider_);
  debug("rewardStats-customOptInFiltered-" + provider);
  track("rewardStats-customOptInFiltered-" + provider);
  track("rewardStats-customOptInFiltered-" + currentVideoType_ + "-" + provider + "-" + shown(filter));
  if (const Kind* kind = kindOf(currentVideoType_)) show(*kind, filter ? filter : kind->ownFilter);
}

// A refusal is only logged and tracked: no result goes to the game, and the ready flag keeps its
// value.
void RewardAdManagerMurvane::optedOut() {
  std::string provider = shown(currentProvider_);
  debug("rewardStats-customOptOut-" + provider);
  track("rewardStats-customOptOut-" + provider);
  track("rewardStats-customOptOut-" + currentVideoType_ + "-" + provider);
}

void RewardAdManagerMurvane::onNeutralReadiness(const MurvaneEvent& event, bool ready) {
  debug(std::string(ready ? "onNeutralRewardedAdReady-" : "onNeutralRewardedAdUnavailable-") + event.param);
  (event.param == FIRST_NEUTRAL ? readyStandard_ : readyStandard2_) = ready;
}

void RewardAdManagerMurvane::onGranted(const Kind& kind) {
  track(kind.completed);
  debug(kind.completed);
  // Set before the close arrives, so that `onDismissed` can tell a watched ad from one closed
  // early.
  rewardGranted_ = true;
  debug("rewardGranted true");
  deps_.port.notifyGame("rewardVideoComplete");
}

void RewardAdManagerMurvane::onDismissed(const Kind& kind) {
  // Grant then close gives rewardVideoComplete followed by rewardVideoDismissed; a close alone
  // gives rewardVideoFail.
  tell(kind.dismissed, rewardGranted_ ? "rewardVideoDismissed" : "rewardVideoFail");
}

// Leaves the grant flag alone, so an ad that fails and is then also closed without a grant reports
// rewardVideoFail twice.
void RewardAdManagerMurvane::onFailed(const Kind& kind) { tell(kind.failed, "rewardVideoFail"); }

void RewardAdManagerMurvane::tell(const std::string& tracked, const std::string& result) {
  track(tracked);
  debug(tracked);
  deps_.port.notifyGame(result);
}

void RewardAdManagerMurvane::onCurrencyGranted(const MurvaneEvent& event) {
  debug("RewardAdManagerMurvane::currencyGranted::" + event.param);
  std::optional<std::int32_t> amount = wholeAmount(event.param);
  if (!amount) {
    debug("RewardAdManagerMurvane::currencyGranted dropped: not a whole amount");
    return;
  }
  // Zero is a valid amount and is passed on. Without a registered function the grant is logged and
  // goes no further.
  if (currencyFunction_.valid()) currencyFunction_({qf::Value(*amount)});
}

void RewardAdManagerMurvane::supplyRewardUI(const qf::Function& showFunction) {
  debug("RewardAdManagerMurvane::supplyRewardUI");
  // Replaces any earlier function. Holding a valid one is what makes `request` ask the game about
  // ads without their own opt-in screen.
  customUIFunction_ = showFunction;
}

void RewardAdManagerMurvane::listenForCurrencyEvent(const qf::Function& currencyFunction) {
  debug("RewardAdManagerMurvane::listenForCurrencyEvent");
  currencyFunction_ = currencyFunction;
}

void RewardAdManagerMurvane::showCurrencyOffer() {
  debug("RewardAdManagerMurvane::showCurrencyOffer");
  // The offer is opened by reporting an achievement under this fixed name. Any currency comes back
  // later as an event to `onCurrencyGranted`.
  murvane_->reportAchievement("offer_wall");
}

void RewardAdManagerMurvane::changeMediabrixZone(const std::string& placement, const std::string& rewardTitle,
                                                 const std::string& rewardText, bool useCustomUI,
                                                 const std::string& zone) {
  debug("RewardAdManagerMurvane::changeMediabrixZone - " + placement + " " + rewardTitle + " " + rewardText + " " +
        zone + " " + shown(useCustomUI));
  // Joined as it is: the zone goes in unquoted.
  std::string vars = "{ \"zone\": " + zone + " } ";
  // Two placements are handled, each setting its auto mode texts before the zone variables. Any
  // other placement, standard included, is logged and changes nothing.
  if (placement == REWARD_VIDEO_ACHIEVEMENT) {
    murvane_->setSuccessAdsAutoMode(rewardTitle, rewardText, useCustomUI);
    murvane_->setSuccessAdsVars("mediabrix", vars);
  } else if (placement == REWARD_VIDEO_HELP) {
    murvane_->setHelperAdsAutoMode(rewardTitle, "Reward:", rewardText, "OK", useCustomUI);
    murvane_->setHelperAdsVars("mediabrix", vars);
  }
}

void RewardAdManagerMurvane::reportGameState(const std::string& gameState) {
  debug("RewardAdManagerMurvane::reportGameState - " + gameState);
  murvane_->enterGameScreen(gameState, true);
}

void RewardAdManagerMurvane::enableLocalNotificationWithDelay(const std::string& title, const std::string& message,
                                                              int delaySeconds) {
  murvane_->enableLocalNotificationWithDelay(title, message, delaySeconds);
}

// These calls leave the manager's state untouched. Results reach the game from the extension's
// event handlers alone, so `videoSuccess` and `videoFail` send nothing.
void RewardAdManagerMurvane::pause() {}
void RewardAdManagerMurvane::resume() {}
void RewardAdManagerMurvane::includeAdProvider(std::shared_ptr<AdNetworkBase>) {}
void RewardAdManagerMurvane::videoSuccess() {}
void RewardAdManagerMurvane::videoFail() {}

} // namespace ads

/*
 * Connects a range of interstitial ad networks to the game, each through a native SDK object of
 * its own. A constructor sets its SDK up with start(), whose errors leave the constructor, and
 * subscribes to status codes; showAd() later runs the base class's part and then uses call() or
 * ask(), which log an SDK error instead of throwing it. Networks differ in how they say that
 * nothing can be shown: some answer a question at show time, others send a status afterwards.
 * Where an adapter handles that answer, it ends in backup(), which hands the slot to the
 * interstitial manager.
 */
#include "ads/adapters/interstitial_adapters.hpp"

#include "ads/contracts/ad_host.hpp"
#include "ads/contracts/i_interstitial_ad_manager.hpp"
#include "services/port/host_port.hpp"

#include "qf/domain.hpp"
#include "qf/input_events.hpp"
#include "qf/stage.hpp"

#include <charconv>

namespace ads {

// The two names serve different ends: networkName goes to the base class and into tracking names,
// while sdkName picks the native extension, as with "adbudiz" and "adbuddiz" below. NetworkSdk
// throws when the extension is missing, so the adapter is then not built at all.
InterstitialAdapter::InterstitialAdapter(const AdDeps& deps, std::string networkName, const std::string& sdkName)
    : AdNetworkBase(deps, std::move(networkName), Managers::Interstitial), sdk_(deps.port, sdkName) {}

// The manager is looked up at the moment of failure and may be absent; then no replacement ad is
// shown.
void InterstitialAdapter::backup() {
  if (auto manager = interstitialAdManager()) manager->showBackupAd();
}

// A missing setting becomes an empty string, so the SDK function is still called, with an empty
// argument.
std::string InterstitialAdapter::setting(std::string_view key) const { return settings().get(key).value_or(""); }

std::string InterstitialAdapter::subSetting(std::string_view key, std::string_view sub) const {
  return settings().sub(key, sub).value_or("");
}

void InterstitialAdapter::debug(const std::string& line) const { port().textDebug(line); }

// ---- AdMob ----

AdMobAd::AdMobAd(const AdDeps& deps) : InterstitialAdapter(deps, "admob", "admob"), adUnitId_(setting("adm")) {
  // Without support just the init call is skipped; the adapter is still built and the handlers
  // below are still subscribed.
  if (sdk_.ask("isSupported"))
    sdk_.start("init", {adUnitId_}, {0});
  else
    debug("admob is not supported.");
  // Loading and showing are one request for this network, so a failed load means a requested ad is
  // not coming and the backup takes over. The failure is tracked twice, as a total per network and
  // again with the reason: a reason "2" gives "adFailed-admob" and "adFailed-admob-2".
  sdk_.on("FAILED_TO_RECEIVE_AD", [this](const std::string& reason) {
    host().track("adFailed-" + networkName);
    host().track("adFailed-" + networkName + "-" + reason);
    backup();
  });
  // Each lambda copies the pointer, not the text. That holds because the codes are string
  // literals, which outlive both the loop and the adapter.
  for (const char* code : {"RECEIVED_AD", "SCREEN_PRESENTED", "SCREEN_DISMISSED", "LEAVE_APPLICATION"})
    sdk_.on(code, [this, code](const std::string&) { debug(std::string("AdMob: ") + code); });
}

void AdMobAd::showAd(const std::string& location) {
  AdNetworkBase::showAd(location);
  // Shown by the SDK as soon as it has loaded.
  sdk_.call("loadInterstitial", {adUnitId_, true}, {0});
}

// ---- AppSponsor ----

AppSponsorAd::AppSponsorAd(const AdDeps& deps) : InterstitialAdapter(deps, "appsponsor", "appsponsor") {
  sdk_.start("createInterstitial", {setting("aps")}, {0});
  // load carries no identifier, so the interstitial has to be created with its setting first.
  sdk_.start("load");
  // These events are just logged. A LOAD_FAILED brings no backup by itself, because at that point
  // no ad need have been requested; the isReady question in showAd() decides.
  for (const char* code :
       {"AppSponsorEvent.AD_CACHED", "AppSponsorEvent.AD_WILLAPPEAR", "AppSponsorEvent.AD_WILLDISAPPEAR",
        "AppSponsorEvent.LOAD_FAILED", "AppSponsorEvent.AD_REWARD_END"})
    sdk_.on(code, [this, code](const std::string&) { debug(std::string("AppSponsor: ") + code); });
}

void AppSponsorAd::showAd(const std::string& location) {
  AdNetworkBase::showAd(location);
  // Readiness is asked afresh for each show rather than remembered from the load events, so no
  // flag has to be kept in step with the SDK.
  if (sdk_.ask("isReady"))
    sdk_.call("presentAd");
  else
    backup();
}

// ---- AppNext ----

AppNextAd::AppNextAd(const AdDeps& deps) : InterstitialAdapter(deps, "appnext", "appnext") {
  sdk_.start("init", {setting("apn")}, {0});
  sdk_.start("setEmailOffer", {false});
}

void AppNextAd::showAd(const std::string& location) {
  AdNetworkBase::showAd(location);
  sdk_.call("showPopup");
}

// ---- LoopMe ----

LoopMeAd::LoopMeAd(const AdDeps& deps) : InterstitialAdapter(deps, "appnext", "loopme") {
  sdk_.start("createInterstitial", {setting("loo")}, {0});
  sdk_.start("load");
  // As with AppSponsor, a failed or expired load is logged and the backup decision is left to
  // showAd().
  for (const char* code :
       {"onLoopMeInterstitialLoadSuccess", "onLoopMeInterstitialLoadFail", "onLoopMeInterstitialShow",
        "onLoopMeInterstitialHide", "onLoopMeInterstitialLeaveApp", "onLoopMeInterstitialClicked",
        "onLoopMeExitYesClicked", "onLoopMeExitNoClicked", "onLoopMeInterstitialExpired"})
    sdk_.on(code, [this, code](const std::string&) { debug(std::string("LoopMe: ") + code); });
}

void LoopMeAd::showAd(const std::string& location) {
  AdNetworkBase::showAd(location);
  if (sdk_.ask("isReady"))
    sdk_.call("show");
  else
    backup();
}

// ---- Huale ----

HualeAd::HualeAd(const AdDeps& deps) : InterstitialAdapter(deps, "huale", "huale") {
  // The current stage is preferred, then the port's. With neither, the constructor ends early:
  // backKey_ stays unset and the back key is not handled, but showAd() still works.
  qf::Stage* stage = qf::Stage::current();
  if (!stage) stage = port().stage();
  if (!stage) return;
  // Makes the listener belong to the host rather than to the module whose call happened to create
  // the adapter.
  qf::Domain::Scope hostCode(nullptr);
  // Above every other key handler of the application.
  backKey_ = stage->on(
      qf::KeyboardEvent::KEY_DOWN,
      [this](qf::Event& e) {
        auto* key = e.as<qf::KeyboardEvent>();
        if (!key || key->keyCode != qf::key::BACK) return;
        // When the SDK cannot take it, the key goes on to the host.
        if (!sdk_.attempt("quit")) return;
        // Reached once the SDK has accepted "quit". Both calls are needed: the first suppresses
        // the key's default action, the second keeps the lower-priority listeners from handling
        // the same key press.
        e.preventDefault();
        e.stopImmediatePropagation();
      },
      false, 1000000);
}

// The listener captures this, so leaving it on the stage would let a later key press reach a
// destroyed adapter. backKey_ is empty when the constructor found no stage.
HualeAd::~HualeAd() {
  if (qf::Stage* stage = qf::Stage::current(); stage && backKey_)
    stage->removeEventListener(qf::KeyboardEvent::KEY_DOWN, backKey_);
}

void HualeAd::showAd(const std::string& location) {
  AdNetworkBase::showAd(location);
  // Interstitial mode at the level-passed position.
  sdk_.call("show", {2, 102});
}

// ---- Xplode ----

XplodeAd::XplodeAd(const AdDeps& deps) : InterstitialAdapter(deps, "xplode", "xplode") {
  // The last list gives the positions of the secret arguments; here both the handle and the secret
  // are marked.
  sdk_.start("init", {subSetting("xpl", "appHandle"), subSetting("xpl", "appSecret")}, {0, 1});
  sdk_.on("initComplete", [this](const std::string& level) { debug("Xplode initialised: " + level); });
}

void XplodeAd::showAd(const std::string& location) {
  AdNetworkBase::showAd(location);
  sdk_.call("presentPromotion", {"intersitial"});
}

// Uses the same SDK function as showAd() with another promotion name, and does not pass through
// AdNetworkBase::showAd, as this is not an interstitial request.
void XplodeAd::showMoreGames() { sdk_.call("presentPromotion", {"moregames"}); }

// ---- AdBuddiz ----

AdBudizAd::AdBudizAd(const AdDeps& deps) : InterstitialAdapter(deps, "adbudiz", "adbuddiz") {
  // showAd() asks nothing beforehand; a failure comes back later as this status, and the backup is
  // started from here.
  sdk_.on("didFailToShowAd", [this](const std::string&) { backup(); });
  sdk_.start("cacheAds");
  // The key is derived from the application id: "com.example.game" is sent as
  // "air.com.example.game".
  sdk_.start("setAndroidPublisherKey", {"air." + settings().applicationId()}, {0});
}

void AdBudizAd::showAd(const std::string& location) {
  AdNetworkBase::showAd(location);
  sdk_.call("showAd");
}

// ---- Fuse ----

FuseBoxAd::FuseBoxAd(const AdDeps& deps) : InterstitialAdapter(deps, "fusebox", "fuse") {
  sdk_.start("startSession", {setting("fus")}, {0});
  // Until the session has started, showAd() goes straight to the backup without asking the SDK.
  sdk_.on("SessionStartReceived", [this](const std::string&) { isReady_ = true; });
  sdk_.on("AdAvailabilityRequestAdNotAvialable", [this](const std::string&) { checkCallingBackupAd(); });
  // The callback of the availability question: the level is "<available>|<error>".
  sdk_.on("adCheckResponse", [this](const std::string& level) {
    std::size_t bar = level.find('|');
    // Starts as an error so that a malformed level cannot count as an available ad; from_chars
    // leaves it alone when it finds no number. "true|0" shows the ad, "true|3" does not, and a
    // bare "true" keeps -1 and does not either.
    int error = -1;
    if (bar != std::string::npos) std::from_chars(level.data() + bar + 1, level.data() + level.size(), error);
    adCheckResponseCallback(level.substr(0, bar) == "true", error);
  });
  for (const char* code : {"AppConfigurationReceived", "DidCloseInterstitial", "AdAvailabilityRequestError",
                           "AdAvailabilityRequestAdAvialable", "LOGGING"})
    sdk_.on(code, [this, code](const std::string&) { debug(std::string("Fuse: ") + code); });
}

void FuseBoxAd::showAd(const std::string& location) {
  AdNetworkBase::showAd(location);
  if (!isReady_) {
    backup();
    return;
  }
  // Set before the question is sent, so that a negative answer finds the request pending however
  // soon it arrives.
  adRequested_ = true;
  sdk_.call("checkAdAvailable");
}

// An ad is shown only when the answer is positive and free of error; anything else is treated like
// the not-available status.
void FuseBoxAd::adCheckResponseCallback(bool available, int error) {
  if (error == 0 && available)
    sdk_.call("showAd");
  else
    checkCallingBackupAd();
}

// Two statuses can report the same missing ad. The first one clears adRequested_ and shows the
// backup; the second finds the flag cleared and is merely logged, so one request does not lead to
// two backup ads.
void FuseBoxAd::checkCallingBackupAd() {
  if (!adRequested_) {
    debug("Fuse: no ad was requested");
    return;
  }
  adRequested_ = false;
  backup();
}

// ---- GameHouse ----

GameHouseAd::GameHouseAd(const AdDeps& deps) : InterstitialAdapter(deps, "gamehouse", "gamehouse") {
  // Remembered because registration happens after construction: registerWithManagers() reads it to
  // decide whether the managers get to know this adapter.
  supported_ = sdk_.ask("isSupported");
  if (!supported_) {
    debug("GameHouse is not supported on this device");
    return;
  }
  sdk_.start("create", {setting("gho")}, {0});
  for (const char* code : {"AD_RECEIVED", "AD_FAILED", "AD_OPENED", "AD_CLOSED", "LEAVE_APPLICATION"})
    sdk_.on(code, [this, code](const std::string&) { debug(std::string("GameHouse: ") + code); });
  // Requested after the handlers are in place, so that the first events are logged too.
  sdk_.start("beginRequestingInterstitials");
}

// An unsupported device keeps the object but leaves it unregistered, so the managers do not pick
// it for a show.
void GameHouseAd::registerWithManagers(const AdManagers& managers) {
  if (supported_) InterstitialAdapter::registerWithManagers(managers);
}

void GameHouseAd::showAd(const std::string& location) {
  AdNetworkBase::showAd(location);
  // The SDK answers at once with a text. Any text but exactly "Presented" counts as not shown and
  // brings the backup.
  if (sdk_.call("presentInterstitial", {"interstitial"}).toString() != "Presented") backup();
}

// ---- Chartboost ----

ChartBoostAd::ChartBoostAd(const AdDeps& deps) : InterstitialAdapter(deps, "chartboost", "chartboost") {
  sdk_.start("init", {setting("cbi"), setting("cbs")}, {0, 1});
  sdk_.on("didFailToLoadInterstitial", [this](const std::string&) { backup(); });
}

void ChartBoostAd::showAd(const std::string& location) {
  AdNetworkBase::showAd(location);
  // Here the location also goes to the SDK; the other adapters above and below hand it just to the
  // base class.
  sdk_.call("showInterstitial", {location});
}

// ---- Heyzap ----

HeyzapAd::HeyzapAd(const AdDeps& deps) : InterstitialAdapter(deps, "heyzap", "heyzap") {
  sdk_.start("start", {setting("zap")}, {0});
  sdk_.on("failed", [this](const std::string&) { backup(); });
  // A failed fetch is logged without a backup; that is left to "failed" above.
  sdk_.on("fetch_failed", [this](const std::string&) { debug("Heyzap: fetch_failed"); });
}

void HeyzapAd::showAd(const std::string& location) {
  AdNetworkBase::showAd(location);
  sdk_.call("showInterstitial");
}

// ---- MobileCore ----

MobileCoreAd::MobileCoreAd(const AdDeps& deps) : InterstitialAdapter(deps, "mobilecore", "mobilecore") {
  // Debug log level 0, every ad unit (10).
  sdk_.start("init", {setting("mco"), 0, 10}, {0});
  // Listens to all statuses because the error text arrives as the level, whereas on() can select
  // by code alone.
  sdk_.onAny([this](const std::string&, const std::string& level) {
    if (level == "OFFERWALL_SHOW_ERROR") backup();
  });
}

void MobileCoreAd::showAd(const std::string& location) {
  AdNetworkBase::showAd(location);
  sdk_.call("showOfferWall");
}

// The stickee belongs to the end of a game: any other state removes it, after asking whether it is
// showing, so that hideStickee is not sent for nothing.
void MobileCoreAd::receiveGameState(const std::string& gameState) {
  if (gameState == "game_end")
    sdk_.call("showStickee");
  else if (sdk_.ask("isStickeeShowing"))
    sdk_.call("hideStickee");
}

} // namespace ads

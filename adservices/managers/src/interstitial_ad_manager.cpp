/*
 * Picks an ad network for each interstitial request and moves on to others when a backup is called
 * for. The constructor asks the ad server for a network mode and weights, and the reply becomes
 * lists in which a name stands once per weight point, so an even draw is a weighted choice. showAd
 * runs the skip count and the gates, then selects and asks an adapter; showBackupAd carries on
 * that request from the location, current network and failed names kept in members. Adapters need
 * to be included before the reply arrives, because weights of unknown names are dropped.
 */
#include "ads/managers/interstitial_ad_manager.hpp"

#include "ads/contracts/ad_host.hpp"
#include "ads/server/ad_server.hpp"
#include "ads/server/ad_server_replies.hpp"
#include "ads/contracts/ad_trace.hpp"
#include "ads/managers/utility.hpp"
#include "services/port/host_port.hpp"
#include "services/devicestore/i_device_shared_object.hpp"
#include "services/gameservices/i_game_services_api.hpp"
#include "services/retention/i_retention_manager.hpp"
#include "services/port/setting_lists.hpp"

#include "qf/value.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace ads {
namespace {

using services::HostPort;

// A setting's number as a script would read it: blank is 0, anything but a
// plain number is NaN.
double numberOf(const std::string& text) {
  auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return 0;
  auto last = text.find_last_not_of(" \t\r\n");
  std::string trimmed = text.substr(first, last - first + 1);
  char* end = nullptr;
  double value = std::strtod(trimmed.c_str(), &end);
  // The whole trimmed text has to be consumed: " 12 " gives 12, while "12x" stops at the x and
  // gives NaN.
  return end == trimmed.c_str() + trimmed.size() ? value : std::numeric_limits<double>::quiet_NaN();
}

// "admob 60, appnext 40": each name with its count, in order of first appearance.
std::string weightsText(const std::vector<std::string>& list) {
  std::vector<std::pair<std::string, int>> counts;
  for (const std::string& name : list) {
    auto it = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == name; });
    if (it == counts.end()) counts.emplace_back(name, 1);
    else ++it->second;
  }
  std::string text;
  for (const auto& [name, count] : counts) text += (text.empty() ? "" : ", ") + name + " " + std::to_string(count);
  return text.empty() ? "none" : text;
}

std::string nameText(const std::optional<std::string>& name) { return name ? *name : "(none)"; }

} // namespace

InterstitialAdManager::InterstitialAdManager(const AdDeps& deps, qf::RandomSource& random)
    : deps_(deps), random_(random) {
  HostPort& port = deps_.port;
  const services::SettingsView& settings = deps_.settings;
  debug("Intersitial Ad Manager Created");
  std::optional<services::StoreContextInfo> context = port.context();
  // The platform name of the context is the "c" field of the query below, so construction cannot
  // go on without it.
  if (!context) throw std::runtime_error("the interstitial ad manager needs the store context");
  AdQuery query{{"c", context->platformName},
                {"o", port.orientation()},
                {"p", settings.applicationId()},
                {"d", deps_.host.deviceId()}};
  debug("ad provider request:" + AdServer::addressOf(deps_.servers, "network", query));
  AdServer::get(deps_.servers, "network", query, alive_, [this](const std::string& body) { applyNetworkReply(body); }, {});
  // The number of requests showAd lets pass without an ad: "2" skips the first two, a blank
  // setting is 0 and skips none.
  if (auto ask = settings.get("ask")) adSkipCount_ = numberOf(*ask);
  // Raises only a count of zero, so an "ask" of 3 stays 3 when "qui" is also set.
  if (settings.is("qui", "true") && adSkipCount_ == 0) adSkipCount_ = 1;
}

void InterstitialAdManager::debug(const std::string& text) const { deps_.port.textDebug(text); }

InterstitialAdManager::~InterstitialAdManager() = default;

// An unreadable reply returns before any member changes, so the earlier mode and weights stay in
// force. Otherwise the mode is replaced, but each weight list only when the reply carries it.
// Until weightsReady_ is true, selectNetwork ignores both lists.
void InterstitialAdManager::applyNetworkReply(const std::string& text) {
  NetworkChoiceReply reply = parseNetworkChoice(text);
  if (!reply.json) {
    adTrace("network reply unreadable: mode " + nameText(networkMode_));
    return;
  }
  networkMode_ = reply.network;
  if (reply.packageWeights) {
    usePackageWeights_ = true;
    privateWeights_ = buildWeightArray(*reply.packageWeights);
  }
  if (reply.defaultWeights) {
    useDefaultWeights_ = true;
    defaultWeights_ = buildWeightArray(*reply.defaultWeights);
  }
  weightsReady_ = reply.whole;
  adTrace("network mode " + nameText(networkMode_) + (weightsReady_ ? "" : ", weights unread") +
          (usePackageWeights_ ? "; package weights: " + weightsText(privateWeights_) : "") +
          (useDefaultWeights_ ? "; default weights: " + weightsText(defaultWeights_) : ""));
}

bool InterstitialAdManager::networkActive(const std::string& name) const {
  return std::any_of(adProviders_.begin(), adProviders_.end(),
                     [&](const auto& adapter) { return adapter->networkName == name; });
}

// Repeats each name as often as its weight says: admob 60 and appnext 40 give 100 slots, the first
// 60 of them admob. "default" is kept without an adapter of that name, because selectNetwork takes
// it as the sign to use the default weights. Other names without an included adapter are dropped,
// and the rest share the draw.
std::vector<std::string> InterstitialAdManager::buildWeightArray(const std::vector<NetworkWeight>& entries) const {
  std::vector<std::string> list;
  for (const NetworkWeight& entry : entries) {
    if (entry.network != "default" && !networkActive(entry.network)) continue;
    // The cap limits an entry to 100 slots. Fractions round up, as the loop counts from 0 while
    // below the weight: 2.5 adds three copies, and zero or less adds none.
    double weight = std::min(entry.weight, 100.0);
    // NaN fails the comparison and adds nothing.
    for (int i = 0; i < weight; ++i) list.push_back(entry.network);
  }
  return list;
}

std::optional<std::string> InterstitialAdManager::draw(const std::vector<std::string>& list) {
  if (list.empty()) return std::nullopt;
  // With 100 slots a draw of 0.605 gives 60.5 and so index 60, the 61st slot. The clamp on the
  // next line keeps the index valid should the product reach the list size.
  auto index = static_cast<std::size_t>(std::floor(random_.next() * double(list.size())));
  return list[std::min(index, list.size() - 1)];
}

// Package weights go first, and drawing "default" from them hands the choice to the default
// weights. If those are in use but empty, no name comes back and getNetworkByName settles on the
// default adapter. Without usable weights the name is the server's mode.
std::optional<std::string> InterstitialAdManager::selectNetwork() {
  if (!weightsReady_) {
    debug("We haven't gotten our network weights yet. We default to Admob.");
    return networkMode_;
  }
  bool drewDefault = false;
  if (usePackageWeights_ && !privateWeights_.empty()) {
    std::optional<std::string> name = draw(privateWeights_);
    if (name != "default") return name;
    drewDefault = true;
  }
  if (useDefaultWeights_) return draw(defaultWeights_);
  return drewDefault ? std::optional<std::string>("default") : networkMode_;
}

// A missing or unmatched name gives the default adapter, so the result is null only while no
// adapter has been included.
std::shared_ptr<AdNetworkBase> InterstitialAdManager::getNetworkByName(const std::optional<std::string>& name) const {
  if (name)
    for (const auto& adapter : adProviders_)
      if (adapter->networkName == *name) return adapter;
  return defaultProvider_;
}

void InterstitialAdManager::includeAdProvider(std::shared_ptr<AdNetworkBase> adProvider) {
  if (!adProvider) return;
  // The first adapter included becomes the default. It has to be noted before the shuffle, because
  // every later include reorders the list and its front then says nothing about who came first.
  if (adProviders_.empty()) defaultProvider_ = adProvider;
  adProviders_.push_back(std::move(adProvider));
  Utility::shuffleKnuth(adProviders_, random_);
}

// Clears the backup count and the failed names first, so failures of an earlier request do not
// count against this one. Skipped requests return before adCount_ rises and so are not numbered.
void InterstitialAdManager::showAd(const std::string& location, bool forcedView) {
  backupCount_ = 0;
  lastLocation_ = location;
  failedNetworks_.clear();
  requested_ = true;
  if (adSkipCount_ > 0) {
    debug("Skipping ad because of ad skip count:" + qf::formatNumber(adSkipCount_));
    adTrace("request " + location + " skipped: skip count " + qf::formatNumber(adSkipCount_));
    adSkipCount_ -= 1;
    return;
  }
  // Must rise before passesGates, which compares it with NEWSLETTER_REQUEST.
  ++adCount_;
  adTrace("request " + location + " #" + std::to_string(adCount_) + (forcedView ? " forced" : ""));
  if (!passesGates(forcedView)) return;
  debug("ShowAd Request. Ad Number:" + std::to_string(adCount_));
  if (adProviders_.empty()) {
    debug("No Ad Providers Available");
    adTrace("request " + location + " ended: no ad providers");
    return;
  }
  std::shared_ptr<AdNetworkBase> chosen;
  // This mode bypasses the weights: each included adapter gets an equal share of the draw.
  if (networkMode_ == "all") {
    auto index = static_cast<std::size_t>(std::floor(random_.next() * double(adProviders_.size())));
    chosen = adProviders_[std::min(index, adProviders_.size() - 1)];
    adTrace("choice " + chosen->networkName + " among all " + std::to_string(adProviders_.size()) + " adapters");
  } else {
    std::optional<std::string> name = selectNetwork();
    chosen = getNetworkByName(name);
    adTrace("choice " + nameText(name) + " -> " + (chosen ? chosen->networkName : "(none)") + " (mode " +
            nameText(networkMode_) + "; package weights: " + (usePackageWeights_ ? weightsText(privateWeights_) : "none") +
            "; default weights: " + (useDefaultWeights_ ? weightsText(defaultWeights_) : "none") + ")");
  }
  if (!chosen) return;
  // Set before the adapter is asked, because showBackupAd records this network as the failed one
  // and may be called from inside the adapter.
  currentNetwork_ = chosen;
  deps_.host.track("AdCalled-" + chosen->networkName);
  ask(chosen, "show");
}

// True when the request may go on. forcedView overrides only the game services gate; the others
// still apply. The order counts, since the rate gate adds an event to the prompt, which a request
// stopped by game services must not do.
bool InterstitialAdManager::passesGates(bool forcedView) {
  AdHost& host = deps_.host;
  auto ended = [&](const char* why) {
    adTrace("request " + lastLocation_ + " ended: " + why);
    return false;
  };
  services::IGameServicesAPI* gameServices = host.gameServices();
  if (gameServices && gameServices->disableAds()) {
    debug("Skipping ad because of game service said so.");
    if (!forcedView) return ended("game services");
  }
  if (rateGateEnds()) return ended("rate prompt");
  // An equality test on a rising counter, so the sign-up can take the place of one request at
  // most; if it is not shown, that request goes on to the next gate.
  if (adCount_ == NEWSLETTER_REQUEST) {
    services::IRetentionManager* retention = host.retention();
    if (retention && retention->showEmailSignUpAd()) return ended("newsletter");
  }
  if (deviceStoreDisablesAds()) return ended("device store");
  return true;
}

// Ends the request only when the conditions turn from unmet to met during this call. If they were
// already met, the event is still added but the ad goes ahead.
bool InterstitialAdManager::rateGateEnds() {
  IRatePrompt* prompt = deps_.host.ratePrompt();
  if (!prompt) return false;
  bool metBefore = prompt->conditionsMet();
  if (prompt->supported()) prompt->addEvent();
  return !metBefore && prompt->conditionsMet();
}

bool InterstitialAdManager::deviceStoreDisablesAds() {
  services::IDeviceSharedObject* store = deps_.host.deviceStore();
  if (!store) return false;
  const qf::Value* value = store->data().find("air." + deps_.settings.applicationId() + "_disableAds");
  // Only the text "true" disables ads; a missing entry or a value of another type does not.
  return value && value->isText() && value->text() == "true";
}

// The argument can be a reference to currentNetwork_ itself, which a nested showBackupAd replaces
// while the adapter is still running. The local copy keeps that adapter alive until its showAd
// returns.
void InterstitialAdManager::ask(const std::shared_ptr<AdNetworkBase>& adapter, const char* why) {
  adTrace(std::string(why) + " " + adapter->networkName + " at " + lastLocation_);
  // The adapter may call for a backup from inside: the request's state is set.
  std::shared_ptr<AdNetworkBase> keep = adapter;
  keep->showAd(lastLocation_);
}

// Does nothing before a request has chosen a network. Each round marks the current network as
// failed, then makes up to MAX_BACKUP_DRAWS draws for a name that has not failed, and turns to the
// adapter list by index only when all of them hit failed names. MAX_BACKUPS bounds the chain even
// if the same adapter comes up again.
void InterstitialAdManager::showBackupAd() {
  if (!requested_ || !currentNetwork_) return;
  while (true) {
    failedNetworks_.push_back(currentNetwork_->networkName);
    debug("showing backup ad. provider count:" + std::to_string(backupCount_));
    ++backupCount_;
    if (backupCount_ > MAX_BACKUPS) {
      debug("Unable to show an ad");
      adTrace("backup chain of " + lastLocation_ + " ended: " + std::to_string(MAX_BACKUPS) + " backups tried");
      return;
    }
    for (int draws = 0; draws < MAX_BACKUP_DRAWS; ++draws) {
      std::optional<std::string> name = selectNetwork();
      if (name && std::find(failedNetworks_.begin(), failedNetworks_.end(), *name) != failedNetworks_.end()) {
        debug("Network:" + *name + " has already failed.  Trying for another.");
        continue;
      }
      currentNetwork_ = getNetworkByName(name);
      if (!currentNetwork_) return;
      return ask(currentNetwork_, "backup");
    }
    if (backupCount_ >= int(adProviders_.size())) {
      debug("no more backup ad providers.");
      adTrace("backup chain of " + lastLocation_ + " ended: no more backup ad providers");
      return;
    }
    // The backup count doubles as the index: on the first backup with three adapters it is 1, so
    // the second adapter in the shuffled order is taken. The check above keeps it inside the list.
    std::shared_ptr<AdNetworkBase> next = adProviders_[std::size_t(backupCount_)];
    ++backupCount_;
    debug("selected:" + next->networkName);
    if (next->networkName == networkMode_) {
      debug("This the primary network.  Selecting another.");
      continue;
    }
    return ask(next, "backup by index");
  }
}

void InterstitialAdManager::receiveGameState(const std::string& gameState) {
  // "gta" is a comma-separated list of states that start an ad by themselves: with "menu" listed,
  // that state requests location "menu_autoAd". Stopping at the first match means a state listed
  // twice still makes one request.
  if (auto gta = deps_.settings.get("gta")) {
    for (std::string_view item : services::splitAt(*gta, ','))
      if (item == gameState) {
        showAd(gameState + "_autoAd");
        break;
      }
  }
  // Iterates over a copy, so an adapter that causes another to be included from inside the call
  // cannot invalidate the loop.
  std::vector<std::shared_ptr<AdNetworkBase>> adapters = adProviders_;
  for (const auto& adapter : adapters) adapter->receiveGameState(gameState);
}

} // namespace ads

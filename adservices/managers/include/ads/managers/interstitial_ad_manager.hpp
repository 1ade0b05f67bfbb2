#pragma once
// The host's own interstitial mediation. Every request passes a fixed chain
// of gates (skip count, the game services' veto, the rate prompt, the
// newsletter, the device store's switch), then one registered adapter is
// chosen by the network mode and the weights the game-data server sent at
// start ("/api/network"), and asked to show. An adapter that cannot show
// calls showBackupAd: other networks are tried, at most five more shows per
// request. Setting `gta` lists the game states that raise an interstitial
// by themselves ("<state>_autoAd").
//
// The random source is injected so that every choice and shuffle can be
// replayed; the run's global source is the default.
#include "ads/contracts/ad_network_base.hpp"
#include "ads/contracts/i_interstitial_ad_manager.hpp"

#include "qf/random.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ads {

struct NetworkWeight;

class InterstitialAdManager : public IInterstitialAdManager {
public:
  // How many shows one request may ask for after the first.
  static constexpr int MAX_BACKUPS = 5;
  static constexpr int MAX_BACKUP_DRAWS = 100;
  // The counted request at which the newsletter may take the place of the ad.
  static constexpr int NEWSLETTER_REQUEST = 8;

  // Needs the store context of `deps.port` (throws without one); sends the network request.
  explicit InterstitialAdManager(const AdDeps& deps, qf::RandomSource& random = qf::Random::global());
  ~InterstitialAdManager() override;

  void showAd(const std::string& location, bool forcedView = false) override;
  void receiveGameState(const std::string& gameState) override;
  // Nothing happens at the end of a game beyond its state report.
  void gameEnd() override {}
  void includeAdProvider(std::shared_ptr<AdNetworkBase> adProvider) override;
  void showBackupAd() override;

  // Applies a reply of "/api/network" (the text as it came).
  void applyNetworkReply(const std::string& text);

  // Names repeated by weight, from the reply's entries in order: only
  // "default" and names of registered adapters count; weights above 100 are
  // 100, fractions count as the next whole number, anything not above 0 as nothing.
  std::vector<std::string> buildWeightArray(const std::vector<NetworkWeight>& entries) const;
  // The network name for the next pick (may be "default", "all" or none).
  std::optional<std::string> selectNetwork();
  // The first adapter of that name in the current order, else the default one.
  std::shared_ptr<AdNetworkBase> getNetworkByName(const std::optional<std::string>& name) const;

  const std::vector<std::shared_ptr<AdNetworkBase>>& providers() const { return adProviders_; }
  const std::shared_ptr<AdNetworkBase>& defaultProvider() const { return defaultProvider_; }
  const std::optional<std::string>& networkMode() const { return networkMode_; }
  bool weightsReady() const { return weightsReady_; }
  const std::vector<std::string>& privateWeights() const { return privateWeights_; }
  const std::vector<std::string>& defaultWeights() const { return defaultWeights_; }
  double adSkipCount() const { return adSkipCount_; }
  int adCount() const { return adCount_; }
  int backupCount() const { return backupCount_; }
  const std::vector<std::string>& failedNetworks() const { return failedNetworks_; }
  const std::shared_ptr<AdNetworkBase>& currentNetwork() const { return currentNetwork_; }

private:
  bool passesGates(bool forcedView);
  bool rateGateEnds();
  bool deviceStoreDisablesAds();
  void ask(const std::shared_ptr<AdNetworkBase>& adapter, const char* why);
  std::optional<std::string> draw(const std::vector<std::string>& list);
  bool networkActive(const std::string& name) const;
  void debug(const std::string& text) const;

  AdDeps deps_;
  qf::RandomSource& random_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  std::vector<std::shared_ptr<AdNetworkBase>> adProviders_;
  std::shared_ptr<AdNetworkBase> defaultProvider_;
  std::optional<std::string> networkMode_ = "admob";
  bool weightsReady_ = false;
  bool usePackageWeights_ = false;
  std::vector<std::string> privateWeights_;
  bool useDefaultWeights_ = false;
  std::vector<std::string> defaultWeights_;
  // A number as the setting reads, so a value that is no number (NaN) skips nothing.
  double adSkipCount_ = 0;
  int adCount_ = 0;
  int backupCount_ = 0;
  // Before the first request a backup call does nothing.
  bool requested_ = false;
  std::vector<std::string> failedNetworks_;
  std::shared_ptr<AdNetworkBase> currentNetwork_;
  std::string lastLocation_;
};

} // namespace ads

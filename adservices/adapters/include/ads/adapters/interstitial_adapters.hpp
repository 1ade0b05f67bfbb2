#pragma once
// The interstitial-only networks, one adapter each, made by the start-up
// when its setting is present. Each starts its SDK, registers with the
// interstitial manager as the last step of its construction (so one whose
// SDK is missing never registers), and hands a failed show to the manager's
// backup chain. No adapter retries or reloads after a failure.
#include "ads/contracts/ad_network_base.hpp"
#include "ads/adapters/network_sdk.hpp"

#include <memory>

namespace ads {

// A network's adapter with its SDK; the SDK's calls and events are its own.
class InterstitialAdapter : public AdNetworkBase {
protected:
  InterstitialAdapter(const AdDeps& deps, std::string networkName, const std::string& sdkName);
  // Asks the interstitial manager for the next network.
  void backup();
  // A setting's value, or its sub-setting's; "" when absent.
  std::string setting(std::string_view key) const;
  std::string subSetting(std::string_view key, std::string_view sub) const;
  // Debug lines through the host.
  void debug(const std::string& line) const;
  NetworkSdk sdk_;
};

// Setting `adm`: the ad unit id, at start and at every show.
class AdMobAd : public InterstitialAdapter {
public:
  explicit AdMobAd(const AdDeps& deps);
  void showAd(const std::string& location) override;

private:
  std::string adUnitId_;
};

// Setting `aps`: the zone id of its interstitial unit.
class AppSponsorAd : public InterstitialAdapter {
public:
  explicit AppSponsorAd(const AdDeps& deps);
  void showAd(const std::string& location) override;
};

// Setting `apn`: the key. Its pop-up has no failure path.
class AppNextAd : public InterstitialAdapter {
public:
  explicit AppNextAd(const AdDeps& deps);
  void showAd(const std::string& location) override;
};

// Setting `loo`: the app key. It bears the name "appnext", as AppNextAd does.
class LoopMeAd : public InterstitialAdapter {
public:
  explicit LoopMeAd(const AdDeps& deps);
  void showAd(const std::string& location) override;
};

// Setting `hua`: while it exists, the back key goes to its SDK's quit
// action before the host sees it; when the SDK cannot take it, the key
// goes on to the host, so the player can always leave.
class HualeAd : public InterstitialAdapter {
public:
  explicit HualeAd(const AdDeps& deps);
  ~HualeAd() override;
  void showAd(const std::string& location) override;

private:
  qf::EventListener backKey_;
};

// Setting `xpl`: sub-settings `appHandle` and `appSecret`; it also offers a more-games page.
class XplodeAd : public InterstitialAdapter {
public:
  explicit XplodeAd(const AdDeps& deps);
  void showAd(const std::string& location) override;
  bool isSupportsMoreGames() override { return true; }
  void showMoreGames() override;
};

// Setting `adb` (presence only).
class AdBudizAd : public InterstitialAdapter {
public:
  explicit AdBudizAd(const AdDeps& deps);
  void showAd(const std::string& location) override;
};

// Setting `fus`: the game key. Shows only once its session has started, and
// backs up at most once per request although the SDK reports a missing ad twice.
class FuseBoxAd : public InterstitialAdapter {
public:
  explicit FuseBoxAd(const AdDeps& deps);
  void showAd(const std::string& location) override;

private:
  void adCheckResponseCallback(bool available, int error);
  void checkCallingBackupAd();
  bool isReady_ = false;
  bool adRequested_ = false;
};

// Setting `gho`: the app id. Without SDK support it never registers.
class GameHouseAd : public InterstitialAdapter {
public:
  explicit GameHouseAd(const AdDeps& deps);
  void showAd(const std::string& location) override;
  void registerWithManagers(const AdManagers& managers) override;

private:
  bool supported_ = false;
};

// Settings `cbi` and `cbs`: the app id and the app signature. The location goes on to the SDK.
class ChartBoostAd : public InterstitialAdapter {
public:
  explicit ChartBoostAd(const AdDeps& deps);
  void showAd(const std::string& location) override;
};

// Setting `zap`: the publisher key.
class HeyzapAd : public InterstitialAdapter {
public:
  explicit HeyzapAd(const AdDeps& deps);
  void showAd(const std::string& location) override;
};

// Setting `mco`: its value is the developer hash the network issued. The
// interstitial is its offer wall; its sticker shows at "game_end" and hides
// at any other state.
class MobileCoreAd : public InterstitialAdapter {
public:
  explicit MobileCoreAd(const AdDeps& deps);
  void showAd(const std::string& location) override;
  void receiveGameState(const std::string& gameState) override;
};

} // namespace ads

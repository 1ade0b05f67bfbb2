// The services as they stand today; each stand-in answers as the device
// without that service would, and notes itself in the log.
#include "service_makers.hpp"

#include "ads/adapters/ad_adapters.hpp"
#include "ads/contracts/ad_host.hpp"
#include "ads/banner/in_game_ad.hpp"
#include "ads/managers/interstitial_ad_manager.hpp"
#include "ads/murvane/interstitial_ad_manager_murvane.hpp"
#include "ads/managers/reward_ad_manager.hpp"
#include "ads/murvane/reward_ad_manager_murvane.hpp"
#include "services/gameservices/amazon_game_circle_service.hpp"
#include "services/devicestore/device_shared_object.hpp"
#include "services/filestorage/file_storage.hpp"
#include "services/gameservices/game_services_manager.hpp"
#include "services/gameservices/google_play_game_service.hpp"
#include "services/gameservices/lootsie_service.hpp"
#include "services/push/notification_service.hpp"
#include "services/overlays/overlay_manager.hpp"
#include "services/coins/qf_coins_api.hpp"
#include "services/gamedata/qf_game_data_api.hpp"
#include "services/quicklaunch/quick_launch_manager.hpp"
#include "services/retention/retention_manager.hpp"
#include "services/gameservices/session_m_service.hpp"
#include "services/push/sharing_manager.hpp"
#include "services/tracking/tracking_manager.hpp"

#include <array>
#include <stdexcept>

namespace host {
namespace {

using ads::AdManagers;
using ads::AdNetworkBase;

template <class Adapter> std::shared_ptr<AdNetworkBase> make(const AdManagers& managers) {
  return AdNetworkBase::create<Adapter>(managers);
}

std::shared_ptr<AdNetworkBase> makeMediaBrix(const AdManagers& managers) {
  auto adapter = AdNetworkBase::create<ads::MediaBrixAd>(managers);
  adapter->init();
  return adapter;
}

struct AdapterKind {
  std::string_view key;
  std::shared_ptr<AdNetworkBase> (*make)(const AdManagers&);
};

constexpr std::array<AdapterKind, 20> ADAPTERS{{
    {"pmp", &make<ads::MoPubPostitialAd>}, {"adm", &make<ads::AdMobAd>},      {"mbr", &makeMediaBrix},
    {"adc", &make<ads::AdColonyAd>},       {"hyp", &make<ads::HyprMX>},       {"ssa", &make<ads::SupersonicAd>},
    {"aps", &make<ads::AppSponsorAd>},     {"apn", &make<ads::AppNextAd>},    {"loo", &make<ads::LoopMeAd>},
    {"trv", &make<ads::TestRewardVideoAd>}, {"hua", &make<ads::HualeAd>},     {"xpl", &make<ads::XplodeAd>},
    {"adb", &make<ads::AdBudizAd>},        {"fus", &make<ads::FuseBoxAd>},    {"gho", &make<ads::GameHouseAd>},
    {"vun", &make<ads::VungleAd>},         {"lov", &make<ads::ApplovinAd>},   {"cbi", &make<ads::ChartBoostAd>},
    {"zap", &make<ads::HeyzapAd>},         {"mco", &make<ads::MobileCoreAd>},
}};

template <class Service> std::shared_ptr<Service> made() { return std::make_shared<Service>(); }

// The rewards provider's way to the interstitial manager of the run.
services::SessionMService::ForcedInterstitial forcedInterstitial(const HostServices& made) {
  std::weak_ptr<ads::IInterstitialAdManager> interstitials = made.interstitialAdManager;
  return [interstitials](const std::string& location) {
    if (auto manager = interstitials.lock()) manager->showAd(location, true);
  };
}

} // namespace

ServiceMakers ServiceMakers::standIns() {
  ServiceMakers m;
  m.tracking = [] { return std::static_pointer_cast<services::ITrackingManager>(services::TrackingManager::create()); };
  m.retention = [](const HostServices& made) {
    // Made right after tracking; the file storage holds no state of its own.
    // Its screen takes the taps the way the ads' screens do.
    services::RetentionHooks hooks;
    hooks.setGameTouchable = [](bool touchable) { ads::AdHost::current().setGameTouchable(touchable); };
    hooks.bindButton = [](const qf::DisplayObject::Ptr& button, const std::string& label, std::function<void()> action) {
      ads::AdHost::current().bindButton(button, label, std::move(action));
    };
    return std::static_pointer_cast<services::IRetentionManager>(services::RetentionManager::create(
        made.tracking, std::make_shared<services::FileStorage>(), std::move(hooks)));
  };
  m.sharing = [] {
    return std::make_shared<services::SharingManager>(services::nativeShareSheet(),
                                                      services::TrackingManager::getInstance());
  };
  m.gameData = made<services::QFGameDataAPI>;
  m.overlays = [](services::OverlayHost host) {
    return std::static_pointer_cast<services::IOverlayManager>(services::OverlayManager::create(std::move(host)));
  };
  m.fileStorage = made<services::FileStorage>;
  m.coins = made<services::QFCoinsAPI>;
  m.notifications = made<services::NotificationService>;
  m.banner = [](qf::Stage& stage, const services::StoreContextInfo& context, const std::string& gameId) {
    return std::make_shared<ads::InGameAd>(stage, context, gameId);
  };
  m.deviceStore = [](const std::string& deviceId, const std::string& packageName, const std::string& context) {
    services::DeviceSharedObject::prefetch(deviceId, packageName, context);
    return std::static_pointer_cast<services::IDeviceSharedObject>(services::DeviceSharedObject::instance);
  };
  m.interstitialAdManager = [](bool mediation) -> std::shared_ptr<ads::IInterstitialAdManager> {
    if (mediation) return std::make_shared<ads::InterstitialAdManagerMurvane>();
    return std::make_shared<ads::InterstitialAdManager>();
  };
  m.rewardAdManager = [](bool mediation, const HostServices& made) -> std::shared_ptr<ads::IRewardAdManager> {
    if (mediation)
      return std::make_shared<ads::RewardAdManagerMurvane>(
          std::dynamic_pointer_cast<ads::InterstitialAdManagerMurvane>(made.interstitialAdManager));
    return std::make_shared<ads::RewardAdManager>();
  };
  // The mediation's reward manager takes the host's game states and local notifications.
  m.murvane = [](const HostServices& made) { return std::dynamic_pointer_cast<ads::IMurvane>(made.rewardAdManager); };
  m.adAdapter = [](std::string_view key, const AdManagers& managers) {
    for (const AdapterKind& kind : ADAPTERS)
      if (kind.key == key) return kind.make(managers);
    throw std::invalid_argument("no ad adapter for setting " + std::string(key));
  };
  m.quickLaunch = [](const HostServices& made) {
    return std::static_pointer_cast<services::IQuickLaunchManager>(services::QuickLaunchManager::create(made.overlays));
  };
  m.gameServices = made<services::GameServicesManager>;
  m.gameServicesProvider = [](std::string_view key, const HostServices& made) {
    if (key == "lts") services::LootsieService::create();
    else if (key == "sem") services::SessionMService::create(services::nativeSessionMClient(), forcedInterstitial(made));
    else if (key == "goo") services::GooglePlayGameService::create(services::nativePlayGamesClient());
    else if (key == "agc") services::AmazonGameCircleService::create(services::nativeGameCircleClient());
  };
  return m;
}

} // namespace host

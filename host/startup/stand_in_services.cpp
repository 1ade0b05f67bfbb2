// The services as they stand today; each stand-in answers as the device
// without that service would, and notes itself in the log.
#include "service_makers.hpp"

#include "overlay_host.hpp"

#include "host/core/qf_game_wrapper.hpp"

#include "ads/adapters/ad_adapters.hpp"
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
#include "services/port/server_addresses.hpp"
#include "services/push/share_sheet.hpp"
#include "services/push/sharing_manager.hpp"
#include "services/tracking/tracking_manager.hpp"

#include <array>
#include <stdexcept>

namespace host {
namespace {

using ads::AdManagers;
using ads::AdNetworkBase;

template <class Adapter> std::shared_ptr<AdNetworkBase> make(const ads::AdDeps& deps, const AdManagers& managers) {
  return AdNetworkBase::create<Adapter>(managers, deps);
}

std::shared_ptr<AdNetworkBase> makeMediaBrix(const ads::AdDeps& deps, const AdManagers& managers) {
  auto adapter = AdNetworkBase::create<ads::MediaBrixAd>(managers, deps);
  adapter->init();
  return adapter;
}

struct AdapterKind {
  std::string_view key;
  std::shared_ptr<AdNetworkBase> (*make)(const ads::AdDeps&, const AdManagers&);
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

// A service made with nothing but the port.
template <class Service> std::shared_ptr<Service> withPort(const ServiceDeps& deps) {
  return std::make_shared<Service>(deps.port);
}

// The rewards provider's way to the interstitial manager of the run.
services::SessionMService::ForcedInterstitial forcedInterstitial() {
  std::weak_ptr<ads::IInterstitialAdManager> interstitials = QFGameWrapper::services.interstitialAdManager;
  return [interstitials](const std::string& location) {
    if (auto manager = interstitials.lock()) manager->showAd(location, true);
  };
}

} // namespace

ServiceMakers ServiceMakers::standIns() {
  ServiceMakers m;
  // The facade made first is the one the sharing manager reports to, as the run's tracking.
  auto tracking = std::make_shared<std::shared_ptr<services::TrackingManager>>();
  m.tracking = [tracking](const ServiceDeps& deps) {
    *tracking = services::TrackingManager::create(deps.port, deps.settings, services::analyticsCollector());
    return std::static_pointer_cast<services::ITrackingManager>(*tracking);
  };
  m.retention = [](const ServiceDeps& deps) {
    // Made right after tracking; the file storage holds no state of its own.
    // Its screen takes the taps the way the ads' screens do.
    services::RetentionHooks hooks;
    ads::AdHost& adHost = deps.adHost;
    hooks.setGameTouchable = [&adHost](bool touchable) { adHost.setGameTouchable(touchable); };
    hooks.bindButton = [&adHost](const qf::DisplayObject::Ptr& button, const std::string& label,
                                 std::function<void()> action) { adHost.bindButton(button, label, std::move(action)); };
    return std::static_pointer_cast<services::IRetentionManager>(
        services::RetentionManager::create(deps.port, deps.settings, QFGameWrapper::services.tracking,
                                           std::make_shared<services::FileStorage>(), std::move(hooks)));
  };
  m.sharing = [tracking](const ServiceDeps& deps) {
    if (!*tracking)
      *tracking = services::TrackingManager::create(deps.port, deps.settings, services::analyticsCollector());
    return std::make_shared<services::SharingManager>(deps.port, deps.settings, services::nativeShareSheet(),
                                                      *tracking);
  };
  m.gameData = withPort<services::QFGameDataAPI>;
  // The quick launcher registers its settings action on the overlays' bus.
  auto overlays = std::make_shared<std::shared_ptr<services::OverlayManager>>();
  m.overlays = [overlays](const ServiceDeps& deps) {
    *overlays = services::OverlayManager::create(overlayHost(), deps.port, deps.settings);
    return std::static_pointer_cast<services::IOverlayManager>(*overlays);
  };
  m.fileStorage = [](const ServiceDeps&) { return std::make_shared<services::FileStorage>(); };
  m.coins = withPort<services::QFCoinsAPI>;
  m.notifications = withPort<services::NotificationService>;
  m.banner = [](const ServiceDeps& deps) -> HostServices::BannerMaker {
    return [ads = deps.ads()](qf::Stage& stage, const services::StoreContextInfo& context, const std::string& gameId) {
      return std::make_shared<ads::InGameAd>(ads, stage, context, gameId);
    };
  };
  m.deviceStore = [](const ServiceDeps& deps, const std::string& deviceId, const std::string& packageName,
                     const std::string& context) {
    return std::static_pointer_cast<services::IDeviceSharedObject>(
        std::make_shared<services::DeviceSharedObject>(deps.port, deviceId, packageName, context));
  };
  m.interstitialAdManager = [](const ServiceDeps& deps,
                               bool mediation) -> std::shared_ptr<ads::IInterstitialAdManager> {
    if (mediation) return std::make_shared<ads::InterstitialAdManagerMurvane>(deps.ads());
    return std::make_shared<ads::InterstitialAdManager>(deps.ads());
  };
  m.rewardAdManager = [](const ServiceDeps& deps, bool mediation) -> std::shared_ptr<ads::IRewardAdManager> {
    if (mediation)
      return std::make_shared<ads::RewardAdManagerMurvane>(
          deps.ads(),
          std::dynamic_pointer_cast<ads::InterstitialAdManagerMurvane>(QFGameWrapper::services.interstitialAdManager));
    return std::make_shared<ads::RewardAdManager>(deps.ads());
  };
  // The mediation's reward manager takes the host's game states and local notifications.
  m.murvane = [](const ServiceDeps&) {
    return std::dynamic_pointer_cast<ads::IMurvane>(QFGameWrapper::services.rewardAdManager);
  };
  m.adAdapter = [](const ServiceDeps& deps, std::string_view key, const AdManagers& managers) {
    for (const AdapterKind& kind : ADAPTERS)
      if (kind.key == key) return kind.make(deps.ads(), managers);
    throw std::invalid_argument("no ad adapter for setting " + std::string(key));
  };
  // Without the stand-in overlays no overlay dispatches the action: it goes on a bus of its own.
  auto ownBus = std::make_shared<services::ActionManager>();
  m.quickLaunch = [overlays, ownBus](const ServiceDeps& deps) {
    services::ActionManager& actions = *overlays ? *(*overlays)->actions() : *ownBus;
    return std::static_pointer_cast<services::IQuickLaunchManager>(services::QuickLaunchManager::create(
        deps.port, deps.settings, QFGameWrapper::services.overlays, actions));
  };
  // The providers register with the game services made last.
  auto gameServices = std::make_shared<std::shared_ptr<services::GameServicesManager>>();
  m.gameServices = [gameServices](const ServiceDeps&) {
    *gameServices = std::make_shared<services::GameServicesManager>();
    return std::static_pointer_cast<services::IGameServicesAPI>(*gameServices);
  };
  m.gameServicesProvider = [gameServices](const ServiceDeps& deps, std::string_view key) {
    if (!*gameServices) *gameServices = std::make_shared<services::GameServicesManager>();
    services::GameServicesManager& manager = **gameServices;
    if (key == "lts") services::LootsieService::create(manager, deps.port, deps.settings);
    else if (key == "sem")
      services::SessionMService::create(manager, deps.port, deps.settings, services::nativeSessionMClient(),
                                        forcedInterstitial());
    else if (key == "goo")
      services::GooglePlayGameService::create(manager, deps.port, deps.settings, services::nativePlayGamesClient());
    else if (key == "agc")
      services::AmazonGameCircleService::create(manager, deps.port, deps.settings,
                                                services::nativeGameCircleClient());
  };
  return m;
}

} // namespace host

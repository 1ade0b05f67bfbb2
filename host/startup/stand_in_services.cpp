// The services as they stand today; each stand-in answers as the device
// without that service would, and notes itself in the log.
#include "service_makers.hpp"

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

// Gives adapter classes the one signature the table below stores; create takes the managers first
// and the deps second, the reverse of this order.
template <class Adapter> std::shared_ptr<AdNetworkBase> make(const ads::AdDeps& deps, const AdManagers& managers) {
  return AdNetworkBase::create<Adapter>(managers, deps);
}

// This adapter needs init() once it is built, so it has its own function in place of the make
// template. What init() throws passes on to whoever asked for the adapter.
std::shared_ptr<AdNetworkBase> makeMediaBrix(const ads::AdDeps& deps, const AdManagers& managers) {
  auto adapter = AdNetworkBase::create<ads::MediaBrixAd>(managers, deps);
  adapter->init();
  return adapter;
}

struct AdapterKind {
  std::string_view key;
  std::shared_ptr<AdNetworkBase> (*make)(const ads::AdDeps&, const AdManagers&);
};

// The size must equal the number of rows: a spare slot would hold an empty key and a null
// function, which the lookup would call if asked for an empty key.
constexpr std::array<AdapterKind, 20> ADAPTERS{{
    {"pmp", &make<ads::MoPubPostitialAd>}, {"adm", &make<ads::AdMobAd>},      {"mbr", &makeMediaBrix},
    {"adc", &make<ads::AdColonyAd>},       {"hyp", &make<ads::HyprMX>},       {"ssa", &make<ads::SupersonicAd>},
    {"aps", &make<ads::AppSponsorAd>},     {"apn", &make<ads::AppNextAd>},    {"loo", &make<ads::LoopMeAd>},
    {"trv", &make<ads::TestRewardVideoAd>}, {"hua", &make<ads::HualeAd>},     {"xpl", &make<ads::XplodeAd>},
    {"adb", &make<ads::AdBudizAd>},        {"fus", &make<ads::FuseBoxAd>},    {"gho", &make<ads::GameHouseAd>},
    {"vun", &make<ads::VungleAd>},         {"lov", &make<ads::ApplovinAd>},   {"cbi", &make<ads::ChartBoostAd>},
    {"zap", &make<ads::HeyzapAd>},         {"mco", &make<ads::MobileCoreAd>},
}};

// A service made with the port and the server addresses.
template <class Service> std::shared_ptr<Service> withPortAndServers(const ServiceDeps& deps) {
  return std::make_shared<Service>(deps.port, deps.servers);
}

// The stand-ins that others reach, while the host holds them.
struct MadeStandIns {
  // Weak, so this record does not prolong a service after the host lets it go, and of the concrete
  // type, because the host's slots offer only the interface while some makers need the class
  // itself.
  std::weak_ptr<services::TrackingManager> tracking;
  std::weak_ptr<services::OverlayManager> overlays;
  std::weak_ptr<services::GameServicesManager> gameServices;
};

// The rewards provider's way to the interstitial manager of the run.
services::SessionMService::ForcedInterstitial forcedInterstitial(const HostServices& made) {
  // Taken when the provider is made, so the interstitial manager must be in its slot by then; from
  // an empty slot the callback would do nothing for the rest of the run.
  std::weak_ptr<ads::IInterstitialAdManager> interstitials = made.interstitialAdManager;
  return [interstitials](const std::string& location) {
    if (auto manager = interstitials.lock()) manager->showAd(location, true);
  };
}

} // namespace

ServiceMakers ServiceMakers::standIns() {
  ServiceMakers m;
  // One record shared by the makers that capture it. Copies of this ServiceMakers share it too,
  // while another standIns() call gets its own.
  auto standIns = std::make_shared<MadeStandIns>();
  m.tracking = [standIns](const ServiceDeps& deps) {
    auto tracking = services::TrackingManager::create(deps.port, deps.settings, deps.servers.analyticsCollector());
    // Noted for the sharing maker; when a test replaces this maker, the note stays empty.
    standIns->tracking = tracking;
    return std::static_pointer_cast<services::ITrackingManager>(tracking);
  };
  m.retention = [](const ServiceDeps& deps, const HostServices& made) {
    // Made right after tracking; the file storage holds no state of its own.
    // Its screen takes the taps the way the ads' screens do.
    services::RetentionHooks hooks;
    // Binds to the ad host itself rather than to `deps`, so the callbacks depend only on the ad
    // host's lifetime.
    ads::AdHost& adHost = deps.adHost;
    hooks.setGameTouchable = [&adHost](bool touchable) { adHost.setGameTouchable(touchable); };
    hooks.bindButton = [&adHost](const qf::DisplayObject::Ptr& button, const std::string& label,
                                 std::function<void()> action) { adHost.bindButton(button, label, std::move(action)); };
    return std::static_pointer_cast<services::IRetentionManager>(
        services::RetentionManager::create(deps.port, deps.settings, made.tracking,
                                           std::make_shared<services::FileStorage>(), std::move(hooks)));
  };
  // The sharing manager reports to the stand-in tracking, or to a facade of its own without it.
  m.sharing = [standIns](const ServiceDeps& deps) {
    std::shared_ptr<services::TrackingManager> tracking = standIns->tracking.lock();
    if (!tracking)
      tracking = services::TrackingManager::create(deps.port, deps.settings, deps.servers.analyticsCollector());
    // The pointer is handed on because a tracking made just above has no other owner.
    return std::make_shared<services::SharingManager>(deps.port, deps.settings, services::nativeShareSheet(),
                                                      std::move(tracking));
  };
  // The function returns a pointer to the class; std::function converts it to the interface, so no
  // cast is written.
  m.gameData = withPortAndServers<services::QFGameDataAPI>;
  m.overlays = [standIns](const ServiceDeps& deps, services::OverlayHost host) {
    auto overlays = services::OverlayManager::create(std::move(host), deps.port, deps.settings);
    // Noted for quickLaunch, which needs the actions() bus of the concrete class.
    standIns->overlays = overlays;
    return std::static_pointer_cast<services::IOverlayManager>(overlays);
  };
  m.fileStorage = [](const ServiceDeps&) { return std::make_shared<services::FileStorage>(); };
  m.coins = withPortAndServers<services::QFCoinsAPI>;
  m.notifications = [](const ServiceDeps& deps) { return std::make_shared<services::NotificationService>(deps.port); };
  m.banner = [](const ServiceDeps& deps) -> HostServices::BannerMaker {
    // The inner function runs later, whenever a banner is wanted, so it holds its own AdDeps
    // instead of a reference to `deps`.
    return [ads = deps.ads()](qf::Stage& stage, const services::StoreContextInfo& context, const std::string& gameId) {
      return std::make_shared<ads::InGameAd>(ads, stage, context, gameId);
    };
  };
  m.deviceStore = [](const ServiceDeps& deps, const std::string& deviceId, const std::string& packageName,
                     const std::string& context) {
    return std::static_pointer_cast<services::IDeviceSharedObject>(
        std::make_shared<services::DeviceSharedObject>(deps.port, deps.servers, deviceId, packageName, context));
  };
  m.interstitialAdManager = [](const ServiceDeps& deps,
                               bool mediation) -> std::shared_ptr<ads::IInterstitialAdManager> {
    // Either kind is returned by its interface, so the reward maker below has to cast to learn
    // which one was made.
    if (mediation) return std::make_shared<ads::InterstitialAdManagerMurvane>(deps.ads());
    return std::make_shared<ads::InterstitialAdManager>(deps.ads());
  };
  m.rewardAdManager = [](const ServiceDeps& deps, bool mediation,
                         const HostServices& made) -> std::shared_ptr<ads::IRewardAdManager> {
    // The cast gives null if the slot is empty or holds another class, for instance when a test
    // replaces the interstitial maker. Make the interstitial manager first and with the same
    // `mediation` value.
    if (mediation)
      return std::make_shared<ads::RewardAdManagerMurvane>(
          deps.ads(), std::dynamic_pointer_cast<ads::InterstitialAdManagerMurvane>(made.interstitialAdManager));
    return std::make_shared<ads::RewardAdManager>(deps.ads());
  };
  // The mediation's reward manager takes the host's game states and local notifications.
  m.murvane = [](const ServiceDeps&, const HostServices& made) {
    // Makes nothing new: the result is the reward manager seen through a second interface, sharing
    // its ownership. It is null if that slot is empty or its object does not implement IMurvane,
    // so the reward manager must be made first.
    return std::dynamic_pointer_cast<ads::IMurvane>(made.rewardAdManager);
  };
  m.adAdapter = [](const ServiceDeps& deps, std::string_view key, const AdManagers& managers) {
    // A linear search by exact key: `adm` reaches the AdMobAd row, while an unlisted `abc` leaves
    // the loop and throws with the key in the message.
    for (const AdapterKind& kind : ADAPTERS)
      if (kind.key == key) return kind.make(deps.ads(), managers);
    throw std::invalid_argument("no ad adapter for setting " + std::string(key));
  };
  // The quick launcher registers its settings action on the stand-in overlays' bus. Without
  // them no overlay dispatches it, and it goes on a bus that is dropped.
  m.quickLaunch = [standIns](const ServiceDeps& deps, const HostServices& made) {
    // The lock keeps the overlays alive until create returns, so their bus stays valid during the
    // call.
    std::shared_ptr<services::OverlayManager> overlays = standIns->overlays.lock();
    services::ActionManager unheard;
    services::ActionManager& actions = overlays ? *overlays->actions() : unheard;
    return std::static_pointer_cast<services::IQuickLaunchManager>(services::QuickLaunchManager::create(
        deps.port, deps.settings, made.overlays, actions));
  };
  m.gameServices = [standIns](const ServiceDeps&) {
    auto gameServices = std::make_shared<services::GameServicesManager>();
    // A further call replaces the note, so providers made afterwards join the newest manager.
    standIns->gameServices = gameServices;
    return std::static_pointer_cast<services::IGameServicesAPI>(gameServices);
  };
  // The providers register with the stand-in game services made last; without them none can be made.
  m.gameServicesProvider = [standIns](const ServiceDeps& deps, std::string_view key, const HostServices& made) {
    // The result of m.gameServices must have been stored by its caller by now; otherwise the weak
    // pointer is already empty and this throws.
    std::shared_ptr<services::GameServicesManager> gameServices = standIns->gameServices.lock();
    if (!gameServices) throw std::logic_error("no game services manager to register with");
    services::GameServicesManager& manager = *gameServices;
    // What create returns is dropped in each branch, and a key outside these four makes nothing.
    if (key == "lts") services::LootsieService::create(manager, deps.port, deps.settings);
    else if (key == "sem")
      services::SessionMService::create(manager, deps.port, deps.settings, services::nativeSessionMClient(),
                                        forcedInterstitial(made));
    else if (key == "goo")
      services::GooglePlayGameService::create(manager, deps.port, deps.settings, services::nativePlayGamesClient());
    else if (key == "agc")
      services::AmazonGameCircleService::create(manager, deps.port, deps.settings,
                                                services::nativeGameCircleClient());
  };
  return m;
}

} // namespace host

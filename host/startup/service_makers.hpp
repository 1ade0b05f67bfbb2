#pragma once
// How the start-up makes each service, at the step where it makes it: the
// stand-ins until the real services land; a test replaces any of them.
// Every maker is handed the start-up's ServiceDeps first.
#include "service_deps.hpp"

#include "host/core/host_services.hpp"

#include "services/overlays/overlay_host.hpp"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace ads {
class AdNetworkBase;
struct AdManagers;
} // namespace ads

namespace host {

struct ServiceMakers {
  template <class Interface> using Maker = std::function<std::shared_ptr<Interface>(const ServiceDeps&)>;
  // A maker handed the services the start-up has made before it.
  template <class Interface>
  using MakerAfter = std::function<std::shared_ptr<Interface>(const ServiceDeps&, const HostServices& made)>;

  // The initial stage, in this order.
  Maker<services::ITrackingManager> tracking;
  MakerAfter<services::IRetentionManager> retention;
  Maker<services::ISharingManager> sharing;
  // Reached from anywhere from the start on.
  Maker<services::IGameDataAPI> gameData;
  // Handed what the overlays reach of the host.
  std::function<std::shared_ptr<services::IOverlayManager>(const ServiceDeps&, services::OverlayHost host)> overlays;
  Maker<services::IFileStorage> fileStorage;
  Maker<services::ICoinsAPI> coins;
  Maker<services::INotificationService> notifications;
  // The host's banner maker, bound to the deps.
  std::function<HostServices::BannerMaker(const ServiceDeps&)> banner;

  // The immediate start-up. The device store starts its fetch when made.
  std::function<std::shared_ptr<services::IDeviceSharedObject>(const ServiceDeps&, const std::string& deviceId,
                                                               const std::string& packageName,
                                                               const std::string& context)>
      deviceStore;
  // `mediation`: the publisher's pair (setting `zpk`); the interstitial manager is made first.
  std::function<std::shared_ptr<ads::IInterstitialAdManager>(const ServiceDeps&, bool mediation)>
      interstitialAdManager;
  std::function<std::shared_ptr<ads::IRewardAdManager>(const ServiceDeps&, bool mediation, const HostServices& made)>
      rewardAdManager;
  MakerAfter<ads::IMurvane> murvane;
  // The adapter of one setting key, registered with the managers it joins;
  // throws when it cannot be set up.
  std::function<std::shared_ptr<ads::AdNetworkBase>(const ServiceDeps&, std::string_view key,
                                                     const ads::AdManagers& managers)>
      adAdapter;

  // The delayed start-up.
  MakerAfter<services::IQuickLaunchManager> quickLaunch;
  Maker<services::IGameServicesAPI> gameServices;
  // The provider of setting `lts`, `sem`, `goo` or `agc`; it registers with
  // the game services made last. Throws when it cannot be set up.
  std::function<void(const ServiceDeps&, std::string_view key, const HostServices& made)> gameServicesProvider;

  // The services of this platform as they stand.
  static ServiceMakers standIns();
};

} // namespace host

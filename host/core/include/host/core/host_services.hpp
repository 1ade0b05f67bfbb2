#pragma once
// Every service the host reaches, each through its interface: made by the
// start-up (stand-ins until the real services land), replaced whole by a
// test. A slot the start-up has not filled yet, or failed to fill, is empty,
// and the host skips what needs it.
#include "ads/contracts/i_in_game_ad.hpp"
#include "ads/contracts/i_interstitial_ad_manager.hpp"
#include "ads/contracts/i_murvane.hpp"
#include "ads/contracts/i_reward_ad_manager.hpp"
#include "services/port/host_port.hpp"
#include "services/coins/i_coins_api.hpp"
#include "services/devicestore/i_device_shared_object.hpp"
#include "services/filestorage/i_file_storage.hpp"
#include "services/gamedata/i_game_data_api.hpp"
#include "services/gameservices/i_game_services_api.hpp"
#include "services/push/i_notification_service.hpp"
#include "services/overlays/i_overlay_manager.hpp"
#include "services/quicklaunch/i_quick_launch_manager.hpp"
#include "services/retention/i_retention_manager.hpp"
#include "services/push/i_sharing_manager.hpp"
#include "services/tracking/i_tracking_manager.hpp"

#include <functional>
#include <memory>
#include <string>

namespace qf {
class Stage;
}

namespace host {

struct HostServices {
  std::shared_ptr<ads::IInterstitialAdManager> interstitialAdManager;
  std::shared_ptr<ads::IRewardAdManager> rewardAdManager;
  // The publisher's mediation, present only beside its manager pair (setting `zpk`).
  std::shared_ptr<ads::IMurvane> murvane;
  // Makes the in-game banner of one game, with the stage, the store context and the game id.
  using BannerMaker = std::function<std::shared_ptr<ads::IInGameAd>(
      qf::Stage& stage, const services::StoreContextInfo& context, const std::string& gameId)>;
  BannerMaker banner;
  std::shared_ptr<services::IOverlayManager> overlays;
  std::shared_ptr<services::IRetentionManager> retention;
  std::shared_ptr<services::IQuickLaunchManager> quickLaunch;
  // The game-services fan-out; set by the delayed start-up.
  std::shared_ptr<services::IGameServicesAPI> gameServicesAPI;
  std::shared_ptr<services::ICoinsAPI> coins;
  std::shared_ptr<services::IGameDataAPI> gameData;
  std::shared_ptr<services::ISharingManager> sharing;
  std::shared_ptr<services::INotificationService> notifications;
  // Unset when setting `dso` is "skip".
  std::shared_ptr<services::IDeviceSharedObject> deviceStore;
  std::shared_ptr<services::ITrackingManager> tracking;
  std::shared_ptr<services::IFileStorage> fileStorage;
};

} // namespace host

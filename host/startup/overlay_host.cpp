#include "overlay_host.hpp"

#include "host/controllers/app_controller.hpp"
#include "host/core/game_config.hpp"
#include "host/controllers/game_wrapper.hpp"
#include "host/controllers/host_facade.hpp"
#include "host/core/qf_game_wrapper.hpp"

namespace host {

services::OverlayHost overlayHost() {
  services::OverlayHost hooks;
  hooks.replaceText = [](const std::string& text) { return GameConfig::replaceText(text); };
  hooks.deviceStore = [] { return QFGameWrapper::services.deviceStore.get(); };
  hooks.filePath = [](const std::string& filename) {
    auto& files = QFGameWrapper::services.fileStorage;
    return files ? files->getFilePath(filename) : filename;
  };
  hooks.openAppPurchasePage = [](const std::string& packageName) {
    if (auto& controller = QFGameWrapper::appController; controller && controller->gameWrapper)
      controller->gameWrapper->facade().onOpenAppPurchasePage(packageName);
  };
  hooks.rewardedVideoSuccess = [] {
    if (auto& manager = QFGameWrapper::rewardAdManager) manager->videoSuccess();
  };
  hooks.rewardedVideoFail = [] {
    if (auto& manager = QFGameWrapper::rewardAdManager) manager->videoFail();
  };
  return hooks;
}

} // namespace host

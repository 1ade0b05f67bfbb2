/*
 * Builds the callbacks through which overlays reach the host. Each one locks the start-up when it
 * is called, not when it is built, so it sees services made later and does not keep the start-up
 * alive between calls. When the start-up or the wanted service is missing, a callback returns its
 * input or null, or does nothing.
 */
#include "overlay_host.hpp"

#include "startup.hpp"

#include "host/controllers/app_controller.hpp"
#include "host/controllers/game_wrapper.hpp"
#include "host/controllers/host_facade.hpp"

namespace host {

services::OverlayHost overlayHost(std::weak_ptr<Startup> startup) {
  services::OverlayHost hooks;
  hooks.replaceText = [startup](const std::string& text) {
    auto run = startup.lock();
    return run ? run->gameConfig().replaceText(text) : text;
  };
  hooks.deviceStore = [startup]() -> services::IDeviceSharedObject* {
    auto run = startup.lock();
    return run ? run->services().deviceStore.get() : nullptr;
  };
  // The overlays are made before the file storage, so until that slot is filled the name comes
  // back unchanged.
  hooks.filePath = [startup](const std::string& filename) {
    auto run = startup.lock();
    auto* files = run ? run->services().fileStorage.get() : nullptr;
    return files ? files->getFilePath(filename) : filename;
  };
  hooks.openAppPurchasePage = [startup](const std::string& packageName) {
    auto run = startup.lock();
    // A request that arrives before the controller exists is dropped, not queued.
    if (AppController* controller = run ? run->controller() : nullptr; controller && controller->gameWrapper)
      controller->gameWrapper->facade().onOpenAppPurchasePage(packageName);
  };
  hooks.rewardedVideoSuccess = [startup] {
    auto run = startup.lock();
    if (auto* manager = run ? run->services().rewardAdManager.get() : nullptr) manager->videoSuccess();
  };
  hooks.rewardedVideoFail = [startup] {
    auto run = startup.lock();
    if (auto* manager = run ? run->services().rewardAdManager.get() : nullptr) manager->videoFail();
  };
  return hooks;
}

} // namespace host

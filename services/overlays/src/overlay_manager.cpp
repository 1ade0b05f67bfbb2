#include "services/overlay_manager.hpp"

#include "overlay_values.hpp"
#include "services/action_manager.hpp"
#include "services/asset_library.hpp"
#include "services/host_port.hpp"

namespace services {

std::shared_ptr<OverlayManager> OverlayManager::create(OverlayHost host) {
  std::shared_ptr<OverlayManager> manager(new OverlayManager(std::move(host)));
  manager->registerActions();
  return manager;
}

OverlayManager::OverlayManager(OverlayHost host) : host_(std::make_shared<const OverlayHost>(std::move(host))) {
  AssetLibrary::setFileLookup(host_->filePath);
}

void OverlayManager::registerActions() {
  std::weak_ptr<OverlayManager> weak = weak_from_this();
  std::shared_ptr<const OverlayHost> host = host_;
  ActionManager::registerAction("setVar", [host](const ActionManager::Arguments& args) {
    IDeviceSharedObject* store = host->store();
    if (!store || args.size() < 2) return;
    store->data().set(args[0], args[1]);
    store->flush();
  });
  ActionManager::registerAction("openApp", [host](const ActionManager::Arguments& args) {
    if (args.empty()) return;
    HostPort::current().textDebug("Opening app:" + args[0]);
    if (host->openAppPurchasePage) host->openAppPurchasePage(args[0]);
  });
  ActionManager::Handler close = [weak](const ActionManager::Arguments& args) {
    if (auto self = weak.lock(); self && !args.empty()) self->closeOverlay(args[0]);
  };
  ActionManager::registerAction("closeOverlay", close);
  ActionManager::registerAction("close", close);
  ActionManager::registerAction("rewardedVideoFail", [host](const ActionManager::Arguments&) {
    if (host->rewardedVideoFail) host->rewardedVideoFail();
  });
  ActionManager::registerAction("rewardedVideoSuccess", [host](const ActionManager::Arguments&) {
    if (host->rewardedVideoSuccess) host->rewardedVideoSuccess();
  });
  // The quick-launch bundle's one button must not be a dead one on a device
  // whose launcher never registered its settings.
  ActionManager::registerFallback("showQuickLaunchSettings", [](const ActionManager::Arguments&) {
    HostPort::current().textDebug("The lock-screen launcher's settings are not available on this device");
  });
}

void OverlayManager::registerOverlay(const std::string& entry) {
  HostPort::current().textDebug("registering overlay:" + entry);
  std::vector<std::string> fields = overlay::split(entry, ',');
  auto created = XMLOverlay::create(fields[0], host_);
  overlays_.push_back(created);
  // Two fields give only a vertical alignment: the box then stays at the
  // left edge whatever the description says.
  if (fields.size() > 1) created->setAlign(fields.size() > 2 ? fields[2] : "", fields[1]);
}

void OverlayManager::checkOverlaysWithGameLocation(const std::string& location) {
  HostPort::current().textDebug("Check overlay with location of:" + location);
  // A check may register or close overlays; the list as it stands now is walked.
  std::vector<std::shared_ptr<XMLOverlay>> overlays = overlays_;
  for (const auto& overlay : overlays) overlay->checkOverlay(location);
}

void OverlayManager::onActivate() {}

void OverlayManager::closeOverlay(const std::string& name) {
  for (const auto& overlay : std::vector<std::shared_ptr<XMLOverlay>>(overlays_)) {
    if (overlay->overlayName != name) continue;
    overlay->closedByUser = true;
    overlay->close();
  }
}

} // namespace services

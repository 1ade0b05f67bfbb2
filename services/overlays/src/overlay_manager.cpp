/*
 * Builds overlays from comma-separated setting entries, keeps them in one list, and passes game
 * locations and bus actions on to them. The overlays share the manager's host hooks, action bus
 * and asset library, so registerOverlay just hands these on. The manager decides nothing about
 * visibility itself: location checks and mayShowAt ask the overlays in the list. A close request
 * from the bus marks the named overlay as closed by the user before taking it off the stage, and
 * later checks read that mark.
 */
#include "services/overlays/overlay_manager.hpp"

#include "overlay_values.hpp"
#include "services/actions/action_manager.hpp"
#include "services/overlays/asset_library.hpp"
#include "services/port/host_port.hpp"

#include <algorithm>

namespace services {

std::shared_ptr<OverlayManager> OverlayManager::create(OverlayHost host, HostPort& port, const SettingsView& settings) {
  std::shared_ptr<OverlayManager> manager(new OverlayManager(std::move(host), port, settings));
  // This cannot move into the constructor: weak_from_this is empty until a shared_ptr owns the
  // object, and handlers built there would find no manager to call.
  manager->registerActions();
  return manager;
}

// assets_ takes the path through host_, since the parameter has been moved from by then. That
// works as long as host_ is declared before assets_ in the class.
OverlayManager::OverlayManager(OverlayHost host, HostPort& port, const SettingsView& settings)
    : host_(std::make_shared<const OverlayHost>(std::move(host))), port_(port), settings_(settings),
      assets_(std::make_shared<AssetLibrary>(host_->filePath)) {}

void OverlayManager::registerActions() {
  // The overlays keep the bus, and so its handlers, after this manager is
  // gone; they do nothing then.
  std::weak_ptr<OverlayManager> weak = weak_from_this();
  // Wraps a member function as a bus handler. The locked pointer also keeps the manager alive
  // until the call returns.
  auto withManager = [weak](void (OverlayManager::*handle)(const ActionManager::Arguments&)) {
    return [weak, handle](const ActionManager::Arguments& args) {
      if (auto self = weak.lock()) ((*self).*handle)(args);
    };
  };
  actions_->registerAction("setVar", withManager(&OverlayManager::setVar));
  actions_->registerAction("openApp", withManager(&OverlayManager::openApp));
  actions_->registerAction("closeOverlay", withManager(&OverlayManager::closeOverlay));
  actions_->registerAction("close", withManager(&OverlayManager::closeOverlay));
  actions_->registerAction("rewardedVideoFail", withManager(&OverlayManager::rewardedVideoFail));
  actions_->registerAction("rewardedVideoSuccess", withManager(&OverlayManager::rewardedVideoSuccess));
  // The quick-launch bundle's one button must not be a dead one on a device
  // whose launcher never registered its settings.
  actions_->registerFallback("showQuickLaunchSettings", [weak](const ActionManager::Arguments&) {
    if (auto self = weak.lock())
      self->port_.textDebug("The lock-screen launcher's settings are not available on this device");
  });
}

void OverlayManager::setVar(const ActionManager::Arguments& args) {
  IDeviceSharedObject* store = host_->store();
  // Needs a name and a value; further arguments are ignored, and without a device store nothing is
  // written.
  if (!store || args.size() < 2) return;
  store->data().set(args[0], args[1]);
  store->flush();
}

void OverlayManager::openApp(const ActionManager::Arguments& args) {
  if (args.empty()) return;
  port_.textDebug("Opening app:" + args[0]);
  if (host_->openAppPurchasePage) host_->openAppPurchasePage(args[0]);
}

void OverlayManager::rewardedVideoSuccess(const ActionManager::Arguments&) {
  if (host_->rewardedVideoSuccess) host_->rewardedVideoSuccess();
}

void OverlayManager::rewardedVideoFail(const ActionManager::Arguments&) {
  if (host_->rewardedVideoFail) host_->rewardedVideoFail();
}

void OverlayManager::registerOverlay(const std::string& entry) {
  port_.textDebug("registering overlay:" + entry);
  // An entry reads name, vertical, horizontal: "shop,top,right" aligns to the top and right. split
  // returns at least one piece, so fields[0] exists even for an empty entry.
  std::vector<std::string> fields = overlay::split(entry, ',');
  auto created = XMLOverlay::create(fields[0], host_, port_, settings_, actions_, assets_);
  overlays_.push_back(created);
  // Two fields give only a vertical alignment: the box then stays at the
  // left edge whatever the description says.
  if (fields.size() > 1) created->setAlign(fields.size() > 2 ? fields[2] : "", fields[1]);
}

void OverlayManager::checkOverlaysWithGameLocation(const std::string& location) {
  port_.textDebug("Check overlay with location of:" + location);
  // A check may register or close overlays; the list as it stands now is walked.
  std::vector<std::shared_ptr<XMLOverlay>> overlays = overlays_;
  for (const auto& overlay : overlays) overlay->checkOverlay(location);
}

bool OverlayManager::mayShowAt(const std::string& location) const {
  // An overlay still loading answers yes, so true means "possibly" until its description has been
  // read.
  return std::any_of(overlays_.begin(), overlays_.end(), [&](const auto& overlay) { return overlay->mayShowAt(location); });
}

void OverlayManager::onActivate() {}

void OverlayManager::closeOverlay(const ActionManager::Arguments& args) {
  if (args.empty()) return;
  for (const auto& overlay : std::vector<std::shared_ptr<XMLOverlay>>(overlays_)) {
    // The loop goes on after a match, so overlays registered twice under one name are both closed.
    if (overlay->overlayName != args[0]) continue;
    overlay->closedByUser = true;
    overlay->close();
  }
}

} // namespace services

/*
 * Takes one overlay from the request for its bundle, through reading its description, to showing
 * and hiding its menus on the stage. create starts the load; until assetsReady has succeeded,
 * checkOverlay just remembers the latest location, which assetsReady then replays. After that, a
 * check renders the start menu and puts the root sprite on the stage, takes it off, or leaves it
 * as it is. After a failed load loaded_ stays false, so later checks show nothing.
 */
#include "services/overlays/xml_overlay.hpp"

#include "menu_screen_manager.hpp"
#include "overlay_rules.hpp"
#include "overlay_values.hpp"
#include "services/overlays/asset_library.hpp"
#include "services/port/host_port.hpp"
#include "services/port/settings_view.hpp"

#include "qf/graphics.hpp"
#include "qf/log.hpp"
#include "qf/stage.hpp"

namespace services {
namespace {

void trace(const std::string& text) { qf::trace::write("overlay", text); }

// The start menu's variable as the device store holds it.
class DeviceStoreLookup : public overlay::StoredValueLookup {
public:
  // Keeps a reference, so the host must outlive the lookup; the one use here is a temporary within
  // a single call.
  explicit DeviceStoreLookup(const OverlayHost& host) : host_(host) {}
  std::string substitute(const std::string& text) const override { return host_.substitute(text); }
  std::optional<std::string> storedText(const std::string& name) const override {
    IDeviceSharedObject* store = host_.store();
    if (!store) return std::nullopt;
    const qf::Value* value = store->data().find(name);
    // A value stored as something other than text counts as absent, so a start menu depending on
    // it takes ifFalse.
    if (!value || !value->isText()) return std::nullopt;
    return value->toString();
  }

private:
  const OverlayHost& host_;
};

} // namespace

std::shared_ptr<XMLOverlay> XMLOverlay::create(const std::string& overlayName, std::shared_ptr<const OverlayHost> host,
                                               HostPort& port, const SettingsView& settings,
                                               std::shared_ptr<ActionManager> actions,
                                               std::shared_ptr<AssetLibrary> assets) {
  std::shared_ptr<XMLOverlay> overlay(
      new XMLOverlay(overlayName, std::move(host), port, settings, std::move(actions), std::move(assets)));
  std::string file = overlayName + AssetLibrary::BUNDLE_ENDING;
  port.textDebug("Loading:" + file);
  // The load holds a weak pointer so that it does not keep a dropped overlay alive; its callbacks
  // then do nothing.
  std::weak_ptr<XMLOverlay> weak = overlay;
  overlay->assets_->loadAssetSWF(
      file,
      [weak] {
        if (auto self = weak.lock()) self->assetsReady();
      },
      [weak](const std::string& why) {
        if (auto self = weak.lock()) self->loadFailed(why);
      });
  return overlay;
}

XMLOverlay::XMLOverlay(std::string name, std::shared_ptr<const OverlayHost> host, HostPort& port,
                       const SettingsView& settings, std::shared_ptr<ActionManager> actions,
                       std::shared_ptr<AssetLibrary> assets)
    : overlayName(std::move(name)), host_(std::move(host)), port_(port), settings_(settings),
      actions_(std::move(actions)), assets_(std::move(assets)), root_(qf::make<qf::Sprite>()),
      background_(qf::make<qf::Shape>()) {
  root_->name = overlayName;
  background_->name = "background";
  // Added before the menus, which assetsReady appends later, so the background lies beneath them.
  root_->addChild(background_);
}

// An overlay that goes leaves the stage with it.
XMLOverlay::~XMLOverlay() {
  if (root_->parent()) root_->parent()->removeChild(root_.get());
}

// Just stores the values. The box is placed once, in assetsReady, so a call after that moves
// nothing.
void XMLOverlay::setAlign(const std::string& xAlign, const std::string& yAlign) {
  alignX_ = xAlign;
  alignY_ = yAlign;
}

// Also reached when the bundle loads but its description is missing or cannot be read.
void XMLOverlay::loadFailed(const std::string& why) {
  failed_ = true;
  port_.textDebug("Overlay failed to load: " + overlayName + " (" + why + ")");
  trace("fail " + overlayName + ": " + why);
}

void XMLOverlay::assetsReady() {
  std::string descriptionName = overlayName + ".xml";
  std::optional<std::string> xml = assets_->getText(descriptionName);
  // This reason stands when the bundle has no such text; otherwise read gets the chance to replace
  // it with its own.
  std::string why = "its bundle holds no " + descriptionName;
  if (xml) description_ = overlay::OverlayDescription::read(*xml, &why);
  if (!description_) {
    loadFailed(why);
    return;
  }
  menus_ = MenuScreenManager::create(description_, overlayName, host_, actions_, assets_);
  root_->addChild(menus_);
  // Must be set before the pending check below, or checkOverlay would just mark itself pending
  // again.
  loaded_ = true;
  drawBackground();
  // In landscape, a 400 by 200 box aligned "center" and "bottom" lands at 312, 400. The menus move
  // and not the root, so the background still starts at the design area's corner.
  qf::Point box = overlay::boxPosition(description_->config(), alignX_, alignY_,
                                       overlay::designSize(port_.orientation()));
  menus_->x = box.x;
  menus_->y = box.y;
  trace("load " + overlayName);
  // Several checks during the load leave one location, the latest, to replay.
  if (checkPending_) {
    checkPending_ = false;
    checkOverlay(location_);
  }
}

void XMLOverlay::drawBackground() {
  pugi::xml_node background = description_->config().child("background");
  std::string_view type = background.attribute("type").value();
  if (type != "black" && type != "white") return;
  overlay::DesignSize design = overlay::designSize(port_.orientation());
  qf::Graphics& g = background_->graphics();
  // alpha defaults to 0, so a background without that attribute is filled but invisible.
  g.beginFill(type == "black" ? 0x000000 : 0xFFFFFF, overlay::number(background, "alpha", 0, 0, 1));
  g.drawRect(0, 0, design.width, design.height);
  g.endFill();
}

bool XMLOverlay::mayShowAt(const std::string& location) const {
  if (failed_) return false;
  // The description is not known yet, so showing cannot be ruled out.
  if (!loaded_) return true;
  return overlay::visibleAt(description_->config(), location) && !overlay::staysClosed(overlayName, closedByUser);
}

void XMLOverlay::checkOverlay(const std::string& location) {
  // Stored before the loaded test because both the replay in assetsReady and
  // setMenuLocationAndDisplay read it from here.
  location_ = location;
  if (!loaded_) {
    checkPending_ = true;
    return;
  }
  pugi::xml_node config = description_->config();
  // When the location is not listed and autoHide is "false", neither branch runs and the overlay
  // stays as it is.
  if (overlay::visibleAt(config, location)) setMenuLocationAndDisplay();
  else if (overlay::hidesElsewhere(config)) close();
}

void XMLOverlay::setMenuLocationAndDisplay() {
  if (!loaded_ || overlay::staysClosed(overlayName, closedByUser)) return;
  pugi::xml_node config = description_->config();
  std::string menu = overlay::startMenu(config, location_, DeviceStoreLookup(*host_));
  // The menu is rendered anew on each check that shows the overlay, and even when there is no
  // stage to put it on.
  showMenu(menu);

  qf::Stage* stage = port_.stage();
  if (!stage) return;
  // layerIndex wants the count without this overlay. With 4 children, root_ among them, a
  // layerPosition of "9" gives index 3, the top.
  std::size_t others = stage->numChildren() - (root_->parent() == stage ? 1 : 0);
  stage->addChildAt(root_, overlay::layerIndex(overlay::text(config, "layerPosition"), others));
  if (settings_.is("stg", "noScaleForced")) {
    overlay::DesignSize design = overlay::designSize(port_.orientation());
    // The axes scale separately: a stage of 2048 by 600 in landscape gives 2 and 1, stretching the
    // overlay to fill it.
    root_->scaleX = stage->stageWidth() / design.width;
    root_->scaleY = stage->stageHeight() / design.height;
  } else {
    root_->scaleX = root_->scaleY = 1;
  }
  trace("show " + overlayName + " at " + location_ + " with menu " + menu);
}

void XMLOverlay::showMenu(const std::string& menuId) {
  if (menus_) menus_->renderMenu(menuId);
}

void XMLOverlay::close() {
  // Already off the stage, so no "hide" line is traced. closedByUser is left alone, which keeps
  // hiding by location apart from a player's close.
  if (!root_->parent()) return;
  root_->parent()->removeChild(root_.get());
  trace("hide " + overlayName);
}

} // namespace services

#include "startup.hpp"

#include "host/app_controller.hpp"
#include "host/qf_game_wrapper.hpp"
#include "host/settings.hpp"
#include "services/device_shared_object.hpp"
#include "services/overlay_manager.hpp"

#include "qf/log.hpp"

namespace host {

using services::DeviceSharedObject;

void Startup::onDeviceStoreSynced() {
  DeviceSharedObject& store = *DeviceSharedObject::instance;
  store.removeEventListener(DeviceSharedObject::EVENT_SYNCED, syncedListener_);
  host_->textDebug("DSO is ready.  Check for any default variables.");
  if (auto defaults = ALSettings::getSetting("dso")) {
    host_->textDebug("Found dso default values");
    std::string_view rest = *defaults;
    for (;;) {
      std::size_t end = rest.find(';');
      std::string_view entry = rest.substr(0, end);
      std::size_t comma = entry.find(',');
      // An entry without a value sets no default.
      if (comma != std::string_view::npos && comma > 0) {
        std::string name(entry.substr(0, comma));
        std::string_view after = entry.substr(comma + 1);
        std::string value(after.substr(0, after.find(',')));
        const qf::Value* stored = store.data().find(name);
        if (!stored || stored->isNull()) {
          store.data().set(name, value);
          host_->textDebug("Variable:" + name + " does not exist yet.  Setting default value of :" + value);
        } else {
          host_->textDebug("Variable:" + name + " already exists. With a value of:" + stored->toString());
        }
      }
      if (end == std::string_view::npos) break;
      rest.remove_prefix(end + 1);
    }
    store.dump();
    std::string key = "air." + ALSettings::applicationId() + "_message";
    host_->textDebug("Checking for:" + key);
    const qf::Value* message = store.data().find(key);
    if (message && !message->isNull()) {
      std::string location = message->toString();
      host_->textDebug("Message of:" + location);
      services::OverlayManager::checkOverlaysWithGameLocation(location);
      store.data().set(key, "complete");
    }
    host_->textDebug("No Message Found");
    if (ALSettings::is("clr", "true")) store.data().set(key, "appgratis.xml");
    store.flush();
  }
  handOver(DeviceStoreAnswer::Ready);
}

void Startup::onDeviceStoreOffline() {
  host_->textDebug("DSO is offline.  Dumping values.");
  DeviceSharedObject::instance->dump();
  handOver(DeviceStoreAnswer::Failed);
}

void Startup::handOver(DeviceStoreAnswer answer) {
  if (QFGameWrapper::appController) {
    deliver(answer);
    return;
  }
  qf::log::info("device store answer held until the controller exists");
  heldAnswers_.push_back(answer);
}

void Startup::deliver(DeviceStoreAnswer answer) {
  GameWrapper& wrapper = *QFGameWrapper::appController->gameWrapper;
  if (answer == DeviceStoreAnswer::Ready) wrapper.onDSOReady();
  else wrapper.onDSOFailed();
}

} // namespace host

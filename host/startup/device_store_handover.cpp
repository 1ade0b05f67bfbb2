/*
 * Turns the outcome of the device store's sync into an answer for the game. On a sync it fills in
 * default variables, follows up a stored message and flushes; when the store is offline it only
 * dumps it. Both paths end in handOver, which delivers at once if the controller exists and
 * otherwise queues the answer.
 */
#include "startup.hpp"

#include "host/controllers/app_controller.hpp"
#include "host/core/qf_game_wrapper.hpp"
#include "services/port/setting_lists.hpp"

#include "qf/log.hpp"

namespace host {
using services::entryOf;
using services::SettingEntry;
using services::splitAt;

void Startup::onDeviceStoreSynced() {
  services::IDeviceSharedObject& store = *services_.deviceStore;
  // Dropping the listener first limits this to the first sync, so defaults and the Ready answer do
  // not come twice.
  store.removeEventListener(services::IDeviceSharedObject::EVENT_SYNCED, syncedListener_);
  host_->textDebug("DSO is ready.  Check for any default variables.");
  if (auto defaults = settings_.getSetting("dso")) {
    host_->textDebug("Found dso default values");
    for (std::string_view piece : splitAt(*defaults, ';')) {
      SettingEntry entry = entryOf(piece);
      // An entry without a value sets no default.
      if (entry.name.empty() || !entry.value) continue;
      std::string name(entry.name), value(*entry.value);
      const qf::Value* stored = store.data().find(name);
      // A stored value wins over the default; only a missing or null one is replaced.
      if (!stored || stored->isNull()) {
        store.data().set(name, value);
        host_->textDebug("Variable:" + name + " does not exist yet.  Setting default value of :" + value);
      } else {
        host_->textDebug("Variable:" + name + " already exists. With a value of:" + stored->toString());
      }
    }
    store.dump();
    std::string key = "air." + settings_.applicationId() + "_message";
    host_->textDebug("Checking for:" + key);
    const qf::Value* message = store.data().find(key);
    if (message && !message->isNull()) {
      // Copied out before the set below overwrites the entry. For application id com.example.game
      // that entry is air.com.example.game_message.
      std::string location = message->toString();
      host_->textDebug("Message of:" + location);
      services_.overlays->checkOverlaysWithGameLocation(location);
      store.data().set(key, "complete");
    }
    host_->textDebug("No Message Found");
    // Comes after the check above, so this value replaces `complete` and is left for a later sync.
    if (settings_.is("clr", "true")) store.data().set(key, "appgratis.xml");
    store.flush();
  }
  // Outside the block, so Ready is reported even without a dso setting.
  handOver(DeviceStoreAnswer::Ready);
}

void Startup::onDeviceStoreOffline() {
  host_->textDebug("DSO is offline.  Dumping values.");
  services_.deviceStore->dump();
  handOver(DeviceStoreAnswer::Failed);
}

void Startup::handOver(DeviceStoreAnswer answer) {
  if (controller_) {
    deliver(answer);
    return;
  }
  qf::log::info("device store answer held until the controller exists");
  heldAnswers_.push_back(answer);
}

// Both controller_ and its gameWrapper must be set; handOver calls this only once the controller
// exists.
void Startup::deliver(DeviceStoreAnswer answer) {
  GameWrapper& wrapper = *controller_->gameWrapper;
  if (answer == DeviceStoreAnswer::Ready) wrapper.onDSOReady();
  else wrapper.onDSOFailed();
}

} // namespace host

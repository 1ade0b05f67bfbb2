#pragma once
// The device store: a name-to-value map kept in a local store named by the
// device id and synchronised with the maker's device-store server. Keys
// beginning "s." or "s:" belong to the server.
#include "qf/events.hpp"
#include "qf/value.hpp"

#include <memory>
#include <string>

namespace services {

class DeviceSharedObject : public qf::EventDispatcher {
public:
  // After every merged server reply (and a reply that is not JSON).
  static constexpr const char* EVENT_SYNCED = "dso_synced";
  // At most once per run: the first failed request, the time-out, or at once
  // in the desktop context.
  static constexpr const char* EVENT_OFFLINE = "dso_offline";

  // The store of the run; unset when the start-up skips the device store.
  static std::shared_ptr<DeviceSharedObject> instance;
  // Makes the store of the run and starts its fetch.
  static void prefetch(const std::string& deviceId, const std::string& packageName = "",
                       const std::string& context = "");

  DeviceSharedObject(std::string deviceId, std::string packageName = "", std::string context = "");

  std::string wenx, packageName, context;
  bool synced = false;
  // The live map; writes reach the disk at the next flush.
  qf::Object& data() { return data_; }

  // Sends every client-owned key, then writes the local store; returns the
  // local store's flush status.
  std::string flush(int minDiskSpace = 0);
  void transmitEvent(const std::string& event, const qf::Value& data = "");
  // Null when the server set no such value.
  qf::Value getServerSetting(const std::string& name) const;
  qf::Value getPackageNames() const;
  void dump() const;
  void dsoOffline();

private:
  qf::Object data_;
  bool offline_ = false;
};

} // namespace services

#pragma once
// The device store: a name-to-value map kept in a local store named by the
// device id and synchronised with the maker's device-store server. Keys
// beginning "s." or "s:" belong to the server.
#include "services/i_device_shared_object.hpp"

#include <memory>

namespace services {

class DeviceSharedObject : public IDeviceSharedObject {
public:
  // The store of the run; unset when the start-up skips the device store.
  static std::shared_ptr<DeviceSharedObject> instance;
  // Makes the store of the run and starts its fetch.
  static void prefetch(const std::string& deviceId, const std::string& packageName = "",
                       const std::string& context = "");

  DeviceSharedObject(std::string deviceId, std::string packageName = "", std::string context = "");

  std::string wenx, packageName, context;
  bool synced = false;
  qf::Object& data() override { return data_; }

  std::string flush(int minDiskSpace = 0) override;
  void transmitEvent(const std::string& event, const qf::Value& data = "");
  // Null when the server set no such value.
  qf::Value getServerSetting(const std::string& name) const;
  qf::Value getPackageNames() const;
  void dump() const override;
  void dsoOffline();

private:
  qf::Object data_;
  bool offline_ = false;
};

} // namespace services

// Stand-in until the device store is built: an empty map that is neither
// stored nor sent, and never synchronises.
#include "services/device_shared_object.hpp"

#include "qf/log.hpp"

namespace services {

std::shared_ptr<DeviceSharedObject> DeviceSharedObject::instance;

void DeviceSharedObject::prefetch(const std::string& deviceId, const std::string& packageName,
                                  const std::string& context) {
  instance = std::make_shared<DeviceSharedObject>(deviceId, packageName, context);
}

DeviceSharedObject::DeviceSharedObject(std::string deviceId, std::string package, std::string contextText)
    : wenx(std::move(deviceId)), packageName(std::move(package)), context(std::move(contextText)) {
  qf::log::info("absent: DeviceSharedObject");
}

std::string DeviceSharedObject::flush(int) { return ""; }
void DeviceSharedObject::transmitEvent(const std::string&, const qf::Value&) {}
qf::Value DeviceSharedObject::getServerSetting(const std::string&) const { return {}; }
qf::Value DeviceSharedObject::getPackageNames() const { return {}; }
void DeviceSharedObject::dump() const {}

void DeviceSharedObject::dsoOffline() {
  if (offline_) return;
  offline_ = true;
  dispatchEvent(qf::Event(EVENT_OFFLINE));
}

} // namespace services

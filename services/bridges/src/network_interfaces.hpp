#pragma once
#include "services/bridges/device_id.hpp"

namespace services {

// The list a test stands in for, else the device's own.
std::optional<std::vector<NetworkInterface>> listNetworkInterfaces();

} // namespace services

#pragma once
// The tool extension's device id: a hash of the native id, or of an id of
// this device's own when the extension cannot give one.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace services {

// "<CRC-32>-<Adler-32>" of the text's UTF-8 bytes, each as 8 upper-case
// hexadecimal digits: always 17 characters.
std::string hashDeviceId(std::string_view text);

struct NetworkInterface {
  std::string name;
  // The platform's text form; empty when the interface has none.
  std::string hardwareAddress;
  bool active = false;
  bool hasParent = false;
};

// The device's network interfaces in its own order; none when it gives no list.
using NetworkInterfaceList = std::function<std::optional<std::vector<NetworkInterface>>()>;
// Tests stand in for the device's list; an empty function goes back to it.
void setNetworkInterfaceList(NetworkInterfaceList list);

// The hardware address of the first active interface without a parent;
// otherwise the id kept in ".uniqid" in application storage, made and
// written there when the file is missing or holds 2 characters or fewer.
std::string localUniqueId();

} // namespace services

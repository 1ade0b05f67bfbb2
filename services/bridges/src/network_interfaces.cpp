// The device's own network interfaces, from the kernel's link-layer list.
#include "network_interfaces.hpp"

#include <filesystem>
#include <system_error>

#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>

namespace services {
namespace {

// Writes the bytes as lower-case pairs, so 0x0A, 0x1F becomes "0a:1f". An address of length zero
// leaves allZero true and also gives the empty text.
std::string hardwareAddressOf(const sockaddr_ll& link) {
  static const char* HEX = "0123456789abcdef";
  std::string text;
  bool allZero = true;
  // The stated length can exceed the room in sll_addr; the second test keeps the reads inside the
  // array.
  for (int i = 0; i < link.sll_halen && i < int(sizeof link.sll_addr); ++i) {
    if (i) text += ':';
    text += HEX[link.sll_addr[i] >> 4];
    text += HEX[link.sll_addr[i] & 0xF];
    allZero = allZero && link.sll_addr[i] == 0;
  }
  // The loopback's address of zeros names no device.
  return allZero ? std::string() : text;
}

// A link stacked on another (a VLAN, a bond's member view) lists its lower link.
bool hasLowerLink(const std::string& name) {
  std::error_code error;
  // When the folder cannot be opened, the error is stored and the loop runs zero times, which
  // counts as no lower link.
  for (const auto& entry : std::filesystem::directory_iterator("/sys/class/net/" + name, error))
    if (entry.path().filename().string().starts_with("lower_")) return true;
  return false;
}

std::optional<std::vector<NetworkInterface>> systemInterfaces() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return std::nullopt;
  std::vector<NetworkInterface> interfaces;
  for (ifaddrs* entry = list; entry; entry = entry->ifa_next) {
    // An entry may have a null address, and only AF_PACKET entries hold a sockaddr_ll, so this
    // test must come before the cast below.
    if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_PACKET) continue;
    NetworkInterface item;
    item.name = entry->ifa_name;
    item.hardwareAddress = hardwareAddressOf(*reinterpret_cast<const sockaddr_ll*>(entry->ifa_addr));
    item.active = (entry->ifa_flags & IFF_UP) && (entry->ifa_flags & IFF_RUNNING);
    item.hasParent = hasLowerLink(item.name);
    interfaces.push_back(std::move(item));
  }
  freeifaddrs(list);
  return interfaces;
}

NetworkInterfaceList& interfaceList() {
  static NetworkInterfaceList list;
  return list;
}

} // namespace

void setNetworkInterfaceList(NetworkInterfaceList list) { interfaceList() = std::move(list); }

std::optional<std::vector<NetworkInterface>> listNetworkInterfaces() {
  // Looked up at each call, so a list set later takes effect at the next one; a nullopt from it is
  // passed on.
  return interfaceList() ? interfaceList()() : systemInterfaces();
}

} // namespace services

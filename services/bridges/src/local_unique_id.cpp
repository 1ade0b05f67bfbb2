// An id of this device's own for a device whose extension gives none: its
// network hardware address, or a random id kept in application storage so
// that it stays the same across runs.
#include "network_interfaces.hpp"
#include "utf8_length.hpp"

#include "qf/files.hpp"
#include "qf/random.hpp"

#include <algorithm>
#include <charconv>

namespace services {
namespace {

constexpr const char* UNIQUE_ID_FILE = ".uniqid";
constexpr std::size_t NEW_ID_LENGTH = 128;
constexpr std::size_t SHORTEST_KEPT_ID = 3;

std::optional<std::string> hardwareAddress() {
  auto interfaces = listNetworkInterfaces();
  if (!interfaces) return std::nullopt;
  for (const NetworkInterface& item : *interfaces)
    if (item.active && !item.hasParent && !item.hardwareAddress.empty()) return item.hardwareAddress;
  return std::nullopt;
}

// A random real in [0, 2^32) as decimal text, its point written as "-".
std::string randomPiece() {
  double value = qf::Random::next() * 4294967296.0;
  char text[64];
  auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed).ptr;
  std::string piece(text, end);
  std::replace(piece.begin(), piece.end(), '.', '-');
  return piece;
}

std::optional<std::string> keptId(const std::filesystem::path& file) {
  auto bytes = qf::Files::readBytes(file);
  if (!bytes) return std::nullopt;
  std::string text(bytes->begin(), bytes->end());
  if (utf8Length(text) < SHORTEST_KEPT_ID) return std::nullopt;
  return text;
}

std::string storedUniqueId() {
  std::filesystem::path file = qf::Files::folder(qf::Files::Root::Storage) / UNIQUE_ID_FILE;
  if (auto kept = keptId(file)) return *kept;
  std::string id;
  while (id.size() < NEW_ID_LENGTH) id += randomPiece();
  // Unwritten, the id still serves this run (the failure is logged).
  qf::Files::writeBytesAtomically(file, qf::Bytes(id.begin(), id.end()));
  return id;
}

} // namespace

std::string localUniqueId() {
  if (auto address = hardwareAddress()) return *address;
  return storedUniqueId();
}

} // namespace services

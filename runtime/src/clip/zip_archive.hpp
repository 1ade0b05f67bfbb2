#pragma once
// Zip archives in memory: bounded reading of entries, and deterministic
// writing. Entries read are stored or deflated (written, stored); ZIP64,
// encryption and other methods are refused. Read and written here over zlib rather than through
// a zip library, whose dependencies cost every start of the program.
#include "qf/shared_bytes.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace qf::clip {

class ZipReader {
public:
  // `bytes` must outlive the reader, or be kept alive by `owner`, and then
  // stored entries are read as views of them rather than copies. Null, with
  // the reason, when they are no archive (its directory and every entry's
  // header are checked here).
  static std::unique_ptr<ZipReader> open(std::span<const std::uint8_t> bytes, std::string* error,
                                         std::shared_ptr<const void> owner = nullptr);

  bool has(const std::string& name) const { return entries_.count(name) != 0; }

  enum class Checksum {
    Verify,
    // For archives as trusted as the code running: a stored entry's
    // checksum costs more than copying it.
    SkipForStored,
  };
  // The entry's bytes; null, with the reason, when it is missing, larger
  // than `limit`, or damaged.
  std::optional<SharedBytes> read(const std::string& name, std::uint64_t limit, std::string* error,
                                  Checksum checksum = Checksum::Verify) const;

private:
  struct Entry {
    std::uint16_t flags, method;
    std::uint32_t crc, compressedSize, size;
    std::size_t dataAt;
  };
  ZipReader(std::span<const std::uint8_t> bytes, std::shared_ptr<const void> owner)
      : bytes_(bytes), owner_(std::move(owner)) {}
  std::span<const std::uint8_t> bytes_;
  std::shared_ptr<const void> owner_;
  std::map<std::string, Entry> entries_;
};

// An archive of `entries` in name order, each with the same fixed time and
// attributes, so equal input gives equal bytes; every entry stored.
std::optional<std::vector<std::uint8_t>> writeZip(const std::map<std::string, std::vector<std::uint8_t>>& entries,
                                                  std::string* error);

} // namespace qf::clip

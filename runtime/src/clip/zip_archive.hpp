#pragma once
// Zip archives in memory: bounded reading of entries, and deterministic writing.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

typedef struct zip zip_t;

namespace qf::clip {

class ZipReader {
public:
  // `bytes` must outlive the reader. Null, with the reason, when they are no archive.
  static std::unique_ptr<ZipReader> open(std::span<const std::uint8_t> bytes, std::string* error);
  ~ZipReader();
  ZipReader(const ZipReader&) = delete;
  ZipReader& operator=(const ZipReader&) = delete;

  bool has(const std::string& name) const;
  enum class Checksum {
    Verify,
    // For archives as trusted as the code running: a stored entry's
    // checksum costs more than copying it.
    SkipForStored,
  };
  // The entry's bytes; null, with the reason, when it is missing, larger
  // than `limit`, or damaged.
  std::optional<std::vector<std::uint8_t>> read(const std::string& name, std::uint64_t limit, std::string* error,
                                                Checksum checksum = Checksum::Verify) const;

private:
  ZipReader(zip_t* zip, std::span<const std::uint8_t> bytes) : zip_(zip), bytes_(bytes) {}
  zip_t* zip_;
  std::span<const std::uint8_t> bytes_;
};

// An archive of `entries` in name order, each with the same fixed time and
// attributes, so equal input gives equal bytes; media files stored, the
// description deflated.
std::optional<std::vector<std::uint8_t>> writeZip(const std::map<std::string, std::vector<std::uint8_t>>& entries,
                                                  std::string* error);

} // namespace qf::clip

#pragma once
// The reply of the daily list request: the files of one game in download order.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace services {

struct DailyFileEntry {
  std::string name;
  std::string md5;
  // Decimal; missing or not a number counts as 0, a number too large for
  // 64 bits as the largest one.
  std::int64_t size = 0;
};

struct DailyFileList {
  std::vector<DailyFileEntry> entries;
  // Entries past the bound on their number, not taken.
  std::size_t dropped = 0;
};

// The `file` children of the root element with their attributes; none when
// the text is no XML document or declares a document type (no DTD is ever
// read, no entity expanded).
std::optional<DailyFileList> parseDailyFileList(std::string_view xml);

} // namespace services

/*
 * Cuts the answer into rows at newlines, drops the short ones and splits the rest at their tabs.
 */
#include "services/bridges/package_info.hpp"

#include "utf8_length.hpp"

namespace services {

PackageInfo PackageInfo::parseFromTabbedRow(std::string_view row) {
  std::size_t tab = row.find('\t');
  if (tab == std::string_view::npos) return {std::string(row), std::nullopt};
  // The label ends at a second tab, if there is one; a row that ends with its first tab gets an
  // empty label rather than none.
  std::string_view rest = row.substr(tab + 1);
  return {std::string(row.substr(0, tab)), std::string(rest.substr(0, rest.find('\t')))};
}

std::vector<PackageInfo> parseInstalledPackages(std::string_view answer) {
  constexpr std::size_t SHORTEST_ROW = 10;
  std::vector<PackageInfo> packages;
  while (!answer.empty()) {
    std::size_t end = answer.find('\n');
    std::string_view row = answer.substr(0, end);
    if (utf8Length(row) >= SHORTEST_ROW) packages.push_back(PackageInfo::parseFromTabbedRow(row));
    // Without this stop, npos + 1 would wrap to 0 and the last row would be read forever.
    if (end == std::string_view::npos) break;
    answer.remove_prefix(end + 1);
  }
  return packages;
}

} // namespace services

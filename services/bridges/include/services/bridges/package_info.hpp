#pragma once
// Installed packages as the tool extension lists them: one text, a row per
// package, "<package id>\t<label>".
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace services {

struct PackageInfo {
  std::string packageId;
  // None when the row has no tab character.
  std::optional<std::string> label;

  static PackageInfo parseFromTabbedRow(std::string_view row);
  bool operator==(const PackageInfo&) const = default;
};

// The rows of the extension's answer in order, rows shorter than 10
// characters left out.
std::vector<PackageInfo> parseInstalledPackages(std::string_view answer);

} // namespace services

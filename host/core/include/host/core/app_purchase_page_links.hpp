#pragma once
// One direct store link of the store link table.
#include <string>

namespace host {

struct AppPurchasePageLinks {
  // The package name callers ask for, exactly as the table writes it.
  std::string packageName;
  std::string url;
  bool operator==(const AppPurchasePageLinks&) const = default;
};

} // namespace host

#pragma once
// A random secret made once per installation and kept in local storage, so
// the coins server can tell this install from another one claiming its
// device id.
#include <string>

namespace services {

// 32 lowercase hex digits from the system's random source; made and flushed
// at the first call, the same text afterwards.
std::string installSecret(const std::string& storeName);

} // namespace services

/*
 * Points Xlib at a private compose cache folder through the environment, for as long as one
 * ComposeCache lives.
 */
#include "qf/internal/compose_cache.hpp"

#include <cstdlib>
#include <system_error>

namespace qf {

namespace fs = std::filesystem;

namespace {
constexpr const char* kVariable = "XCOMPOSECACHE";
}

fs::path userCacheHome() {
  // Relative paths are passed over, as they would depend on the working directory.
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && xdg[0] == '/') return xdg;
  if (const char* home = std::getenv("HOME"); home && home[0] == '/') return fs::path(home) / ".cache";
  return {};
}

ComposeCache::ComposeCache(const fs::path& cacheHome) {
  if (std::getenv(kVariable) || cacheHome.empty()) return;
  fs::path folder = cacheHome / "quillfern" / "compose";
  std::error_code ec;
  fs::create_directories(folder, ec);
  // Xlib takes a cache folder only when no one else may write to it.
  fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, ec);
  if (ec || !fs::is_directory(folder, ec)) return;
  // Remembered only when set here, so the destructor leaves a user's own value alone.
  pointed_ = ::setenv(kVariable, folder.c_str(), 0) == 0;
}

ComposeCache::~ComposeCache() {
  if (pointed_) ::unsetenv(kVariable);
}

} // namespace qf

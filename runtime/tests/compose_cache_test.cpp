// Where Xlib keeps its compiled compose table while a window opens.
#include "qf/internal/compose_cache.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

namespace qf {
namespace {

namespace fs = std::filesystem;

std::optional<std::string> composeCacheVariable() {
  const char* value = std::getenv("XCOMPOSECACHE");
  // The value is copied out, because a later setenv or unsetenv can invalidate the pointer from
  // getenv.
  return value ? std::optional<std::string>(value) : std::nullopt;
}

// Only clears what an earlier run left; the folder itself is not created.
fs::path freshCacheHome(const std::string& name) {
  fs::path home = fs::path(::testing::TempDir()) / name;
  fs::remove_all(home);
  return home;
}

TEST(ComposeCache, APrivateFolderOfOursWhileTheWindowOpensAndNoneAfter) {
  ::unsetenv("XCOMPOSECACHE");
  fs::path home = freshCacheHome("compose-cache-home");
  fs::path folder = home / "quillfern" / "compose";
  // A folder left open to others by an earlier run is closed again: Xlib would pass it over.
  fs::create_directories(folder);
  // Set separately because the mode of a folder from create_directories is subject to the umask.
  fs::permissions(folder, fs::perms::all);
  {
    // The inner scope ends the cache's life, so the last check sees the environment after its
    // destructor.
    ComposeCache cache(home);
    EXPECT_EQ(composeCacheVariable(), folder.string());
    EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all);
  }
  EXPECT_EQ(composeCacheVariable(), std::nullopt) << "programs started later keep their own";
}

TEST(ComposeCache, TheUsersOwnChoiceAndAnUnusableFolderAreLeftAlone) {
  fs::path file = freshCacheHome("compose-cache-file");
  fs::create_directories(file.parent_path());
  std::ofstream(file.string()) << "not a folder";
  struct Case {
    const char* what;
    std::optional<std::string> chosen;
    fs::path cacheHome;
  };
  // An empty chosen means the variable is unset, and it must then stay unset both during and after
  // the cache's life.
  for (const Case& c : {Case{"the user's folder", "/somewhere/of/theirs", freshCacheHome("compose-cache-chosen")},
                        Case{"no cache home", std::nullopt, fs::path()},
                        Case{"a cache home that is a file", std::nullopt, file}}) {
    if (c.chosen) ::setenv("XCOMPOSECACHE", c.chosen->c_str(), 1);
    else ::unsetenv("XCOMPOSECACHE");
    {
      ComposeCache cache(c.cacheHome);
      EXPECT_EQ(composeCacheVariable(), c.chosen) << c.what;
    }
    EXPECT_EQ(composeCacheVariable(), c.chosen) << c.what;
    // An empty home would make this a path relative to the working directory. In the file case
    // exists reports false, because nothing can lie below a file.
    if (!c.cacheHome.empty()) {
      EXPECT_FALSE(fs::exists(c.cacheHome / "quillfern")) << c.what;
    }
  }
  ::unsetenv("XCOMPOSECACHE");
}

} // namespace
} // namespace qf

#pragma once
// Xlib compiles the keyboard's compose table (half a megabyte of text in a
// UTF-8 locale) whenever SDL opens its input method, at every start of a
// window: about ten milliseconds of a start. Given a folder private to the
// user (XCOMPOSECACHE), it keeps the compiled table there and later starts
// map it instead; the table itself is the same.
#include <filesystem>

namespace qf {

// The user's cache folder: $XDG_CACHE_HOME, else ~/.cache; empty when neither is known.
std::filesystem::path userCacheHome();

// While it lives, Xlib keeps its compose cache in `cacheHome`/quillfern/compose,
// made private to the user, unless the user chose a folder already or this
// one cannot be made. Only for the input method SDL opens with its video:
// programs started later are left to their own.
class ComposeCache {
public:
  explicit ComposeCache(const std::filesystem::path& cacheHome);
  ~ComposeCache();
  ComposeCache(const ComposeCache&) = delete;
  ComposeCache& operator=(const ComposeCache&) = delete;

private:
  bool pointed_ = false;
};

} // namespace qf

#include "text/installed_fonts.hpp"

namespace qf {
namespace {

// Where Debian's font packages and a local administrator put fonts, and where
// fontconfig keeps its caches of them (the system's, else the user's own).
constexpr const char* kFontFolders[] = {"/usr/share/fonts", "/usr/local/share/fonts"};
constexpr const char* kCacheFolders = "<fontconfig><cachedir>/var/cache/fontconfig</cachedir>"
                                      "<cachedir prefix=\"xdg\">fontconfig</cachedir></fontconfig>";

} // namespace

InstalledFonts::InstalledFonts() : caches_(FcConfigCreate()), faces_(FcFontSetCreate()) {
  FcConfigParseAndLoadFromMemory(caches_, reinterpret_cast<const FcChar8*>(kCacheFolders), FcFalse);
  std::set<std::string> seen;
  for (const char* folder : kFontFolders) addFolder(reinterpret_cast<const FcChar8*>(folder), seen);
}

InstalledFonts::~InstalledFonts() {
  FcFontSetDestroy(faces_);
  FcConfigDestroy(caches_);
}

void InstalledFonts::addFolder(const FcChar8* folder, std::set<std::string>& seen) {
  // A folder linked into one of its own subfolders is read once.
  if (!seen.insert(reinterpret_cast<const char*>(folder)).second) return;
  FcCache* cache = FcDirCacheRead(folder, FcFalse, caches_);
  if (!cache) return;
  // The set holds each face's pattern, and through it the cache it lives in.
  if (FcFontSet* set = FcCacheCopySet(cache)) {
    for (int i = 0; i < set->nfont; ++i) {
      FcPatternReference(set->fonts[i]);
      if (!FcFontSetAdd(faces_, set->fonts[i])) FcPatternDestroy(set->fonts[i]);
    }
    FcFontSetDestroy(set);
  }
  for (int i = 0; i < FcCacheNumSubdir(cache); ++i) addFolder(FcCacheSubdir(cache, i), seen);
  FcDirCacheUnload(cache);
}

FcFontSet* InstalledFonts::list(FcPattern* pattern, FcObjectSet* objects) const {
  FcFontSet* sets[] = {faces_};
  return FcFontSetList(caches_, sets, 1, pattern, objects);
}

} // namespace qf

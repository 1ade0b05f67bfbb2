#include "text/installed_fonts.hpp"

#include <algorithm>
#include <tuple>

namespace qf {
namespace {

// Where Debian's font packages and a local administrator put fonts, and where
// fontconfig keeps its caches of them (the system's, else the user's own).
constexpr const char* kFontFolders[] = {"/usr/share/fonts", "/usr/local/share/fonts"};
constexpr const char* kCacheFolders = "<fontconfig><cachedir>/var/cache/fontconfig</cachedir>"
                                      "<cachedir prefix=\"xdg\">fontconfig</cachedir></fontconfig>";

// A family name as fontconfig compares names when it lists fonts.
std::string listingKey(const char* name) {
  std::string k;
  for (const char* c = name; *c; ++c) {
    if (*c == ' ') continue;
    k += *c >= 'A' && *c <= 'Z' ? char(*c - 'A' + 'a') : *c;
  }
  return k;
}

const char* text(const FcChar8* s) { return reinterpret_cast<const char*>(s); }

} // namespace

InstalledFonts::InstalledFonts() : caches_(FcConfigCreate()) {
  FcConfigParseAndLoadFromMemory(caches_, reinterpret_cast<const FcChar8*>(kCacheFolders), FcFalse);
  std::set<std::string> seen;
  for (const char* folder : kFontFolders) addFolder(reinterpret_cast<const FcChar8*>(folder), seen);
  std::sort(faces_.begin(), faces_.end(),
            [](const Face& a, const Face& b) { return std::tie(a.path, a.index) < std::tie(b.path, b.index); });
  for (std::size_t i = 0; i < faces_.size(); ++i) {
    FcChar8* family = nullptr;
    for (int j = 0; FcPatternGetString(faces_[i].pattern, FC_FAMILY, j, &family) == FcResultMatch; ++j)
      byFamily_.emplace(listingKey(text(family)), i);
  }
}

InstalledFonts::~InstalledFonts() {
  for (Face& face : faces_) FcPatternDestroy(face.pattern);
  FcConfigDestroy(caches_);
}

void InstalledFonts::addFolder(const FcChar8* folder, std::set<std::string>& seen) {
  // A folder linked into one of its own subfolders is read once.
  if (!seen.insert(text(folder)).second) return;
  FcCache* cache = FcDirCacheRead(folder, FcFalse, caches_);
  if (!cache) return;
  // Each face's pattern lives in the cache, and holds it while referenced.
  if (FcFontSet* set = FcCacheCopySet(cache)) {
    for (int i = 0; i < set->nfont; ++i) {
      FcChar8* file = nullptr;
      if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
      Face face{text(file), 0, set->fonts[i]};
      FcPatternGetInteger(face.pattern, FC_INDEX, 0, &face.index);
      FcPatternReference(face.pattern);
      faces_.push_back(std::move(face));
    }
    FcFontSetDestroy(set);
  }
  for (int i = 0; i < FcCacheNumSubdir(cache); ++i) addFolder(FcCacheSubdir(cache, i), seen);
  FcDirCacheUnload(cache);
}

InstalledFonts::Files InstalledFonts::filesOf(const std::string& family) const {
  Files files;
  std::set<std::string> paths;
  auto [begin, end] = byFamily_.equal_range(listingKey(family.c_str()));
  for (auto it = begin; it != end; ++it) {
    const Face& face = faces_[it->second];
    paths.insert(face.path);
    FcChar8* name = nullptr;
    for (int j = 0; FcPatternGetString(face.pattern, FC_FAMILY, j, &name) == FcResultMatch; ++j)
      files.families.emplace_back(text(name));
  }
  for (const Face& face : faces_)
    if (paths.count(face.path)) files.faces.push_back(&face);
  return files;
}

} // namespace qf

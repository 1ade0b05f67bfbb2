#pragma once
// The fonts installed in the system's font folders, as fontconfig's caches of
// those folders describe them: the patterns a scan of the files makes, read
// without the system's fontconfig configuration, whose parsing took a fifth
// of a start, and without opening a font file.
#include <fontconfig/fontconfig.h>

#include <set>
#include <string>

namespace qf {

class InstalledFonts {
public:
  InstalledFonts();
  ~InstalledFonts();
  InstalledFonts(const InstalledFonts&) = delete;
  InstalledFonts& operator=(const InstalledFonts&) = delete;

  // Every installed face; a folder without a valid cache is scanned.
  FcFontSet* faces() const { return faces_; }
  // The faces of `pattern`, with the `objects` of each; the caller destroys the set.
  FcFontSet* list(FcPattern* pattern, FcObjectSet* objects) const;

private:
  void addFolder(const FcChar8* folder, std::set<std::string>& seen);
  FcConfig* caches_; // knows only where the caches are
  FcFontSet* faces_;
};

} // namespace qf

#pragma once
// The fonts installed in the system's font folders, as fontconfig's caches of
// those folders describe them: the patterns a scan of the files makes, read
// without the system's fontconfig configuration, whose parsing took a fifth
// of a start, and without opening a font file.
#include <fontconfig/fontconfig.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace qf {

class InstalledFonts {
public:
  InstalledFonts();
  ~InstalledFonts();
  InstalledFonts(const InstalledFonts&) = delete;
  InstalledFonts& operator=(const InstalledFonts&) = delete;

  struct Face {
    std::string path;
    int index = 0;
    FcPattern* pattern = nullptr;
  };
  struct Files {
    std::vector<const Face*> faces;    // every face of those files, file by file, face by face
    std::vector<std::string> families; // every name the faces of `family` carry
  };
  // The installed files that hold a face of `family`, matched as fontconfig
  // lists fonts (case and blanks ignored).
  Files filesOf(const std::string& family) const;

private:
  void addFolder(const FcChar8* folder, std::set<std::string>& seen);
  FcConfig* caches_; // knows only where the caches are
  std::vector<Face> faces_; // in the order a scan adds them
  std::multimap<std::string, std::size_t> byFamily_;
};

} // namespace qf

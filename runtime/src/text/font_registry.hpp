#pragma once
// The application's private set of fonts and the one Pango context that
// lays out every text field. Loop thread only: Pango font maps must not be
// shared between threads.
#include <pango/pango.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

typedef struct _FcConfig FcConfig;

namespace qf {

class InstalledFonts;

class FontRegistry {
public:
  static FontRegistry& instance();
  FontRegistry(const FontRegistry&) = delete;
  FontRegistry& operator=(const FontRegistry&) = delete;

  // What a font file calls itself.
  struct FaceInfo {
    std::vector<std::string> families;
    int weight = PANGO_WEIGHT_NORMAL;
  };

  PangoContext* context() const { return context_; }
  // Changes whenever the set of fonts changes; layouts made before are stale.
  unsigned generation() const { return generation_; }

  bool addFile(const std::string& path, const std::string& family);
  // Registers the font in `bytes` for the rest of the run.
  bool addBytes(std::span<const std::uint8_t> bytes, const std::string& family);
  // Registers the font in `bytes` under `family` while the handle lives (a
  // library holds it while loaded). The same bytes, by content, share one
  // copy however often they come; null when they are not a font.
  std::shared_ptr<const void> useBytes(std::span<const std::uint8_t> bytes, const std::string& family);
  // Makes `family` draw with `existing` (registered, aliased or installed on
  // the system), at `minWeight` or heavier; false when `existing` is nowhere.
  bool alias(const std::string& family, const std::string& existing, int minWeight = PANGO_WEIGHT_NORMAL);
  void setDefaultFamily(const std::string& family) {
    defaultFamily_ = family;
    ++generation_;
  }
  const std::string& defaultFamily() const { return defaultFamily_; }
  const std::vector<std::string>& names() const { return names_; }

  // A description of the face to draw `family` with; an empty or unknown
  // family draws with the default one. The caller frees it.
  PangoFontDescription* describe(const std::string& family, bool bold, bool italic, double sizePx) const;

private:
  FontRegistry();
  ~FontRegistry();

  // What a family name stands for when no font carries that name itself.
  struct Target {
    std::string family;
    int minWeight;
  };
  // Registers every installed face of `family`; false when none is installed.
  bool addInstalled(const std::string& family);
  bool addToConfig(const std::string& path);
  void nameFace(const FaceInfo& face, const std::string& family);
  void remember(const std::string& name);
  void fontsChanged();
  std::optional<Target> resolve(const std::string& family) const;

  // A font registered from bytes. Its memory file stays open for the rest of
  // the run even when no library uses it: fontconfig, Pango and cairo know a
  // font by its path, so "/proc/self/fd/<n>" must never come to name other
  // bytes. A later use of the same bytes takes it up again.
  struct MemoryFont {
    int fd = -1;
    std::string path;
    // The memory file's bytes, mapped, to tell a later use of the same font.
    std::span<const std::uint8_t> bytes;
    FaceInfo face;
    std::map<std::string, int> uses; // name it is used under (lower case) -> live uses
  };
  MemoryFont* memoryFont(std::span<const std::uint8_t> bytes);
  void release(MemoryFont& font, const std::string& family);
  bool carried(const std::string& key) const;

  FcConfig* config_ = nullptr;
  std::unique_ptr<InstalledFonts> installed_; // only to look installed families up
  PangoFontMap* fontMap_ = nullptr;
  PangoContext* context_ = nullptr;
  unsigned generation_ = 0;
  std::set<std::string> files_;
  // Families the registered files (other than memory fonts in no use) carry,
  // and names that stand for others; both keyed by lower-case name.
  std::set<std::string> families_;
  std::map<std::string, Target> aliases_;
  std::vector<std::string> names_;
  std::string defaultFamily_;
  std::vector<std::unique_ptr<MemoryFont>> memoryFonts_;
  std::vector<std::shared_ptr<const void>> forever_; // uses of addBytes
};

// Registers the free fonts the application draws with by default (free_fonts.cpp).
void installFreeFonts(FontRegistry& registry);

} // namespace qf

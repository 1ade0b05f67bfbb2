#include "text/font_registry.hpp"
#include "text/installed_fonts.hpp"
#include "qf/internal/text_context.hpp"

#include "qf/log.hpp"

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>

namespace qf {
namespace {

// Family names are matched like fontconfig does: case-insensitively.
std::string key(std::string_view name) {
  std::string k(name);
  for (char& c : k)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return k;
}

const FcChar8* fc(const std::string& s) { return reinterpret_cast<const FcChar8*>(s.c_str()); }

// Same glyph bytes on every run and at every scale: no hinting of outlines or
// metrics, grey antialiasing, no subpixel order.
void useFixedFontOptions(PangoContext* context) {
  cairo_font_options_t* o = cairo_font_options_create();
  cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_subpixel_order(o, CAIRO_SUBPIXEL_ORDER_DEFAULT);
  pango_cairo_context_set_font_options(context, o);
  cairo_font_options_destroy(o);
  pango_context_set_round_glyph_positions(context, FALSE);
  // Fallback order must not depend on the user's locale.
  pango_context_set_language(context, pango_language_from_string("en"));
}

// What the file's first face calls itself; nothing when it is not a font.
std::optional<FontRegistry::FaceInfo> queryFace(const std::string& path) {
  int count = 0;
  FcPattern* p = FcFreeTypeQuery(fc(path), 0, nullptr, &count);
  if (!p) return std::nullopt;
  FontRegistry::FaceInfo info;
  FcChar8* family = nullptr;
  for (int i = 0; FcPatternGetString(p, FC_FAMILY, i, &family) == FcResultMatch; ++i)
    info.families.emplace_back(reinterpret_cast<const char*>(family));
  double weight = 0;
  if (FcPatternGetDouble(p, FC_WEIGHT, 0, &weight) == FcResultMatch)
    info.weight = int(FcWeightToOpenTypeDouble(weight));
  else if (int w = 0; FcPatternGetInteger(p, FC_WEIGHT, 0, &w) == FcResultMatch)
    info.weight = FcWeightToOpenType(w);
  FcPatternDestroy(p);
  if (info.families.empty()) return std::nullopt;
  return info;
}

// Set while the registry exists: a library freed at exit, after it, has nothing to release.
bool registryAlive = false;

} // namespace

FontRegistry& FontRegistry::instance() {
  static FontRegistry registry;
  return registry;
}

PangoContext* textContext() { return FontRegistry::instance().context(); }

FontRegistry::FontRegistry() {
  // A private configuration holds only the fonts registered here, so what a
  // text draws with never depends on the fonts of the machine. As the
  // process's current one it also spares Pango loading the system's own (on
  // a thread of its own, when the font map is made): nothing here uses it.
  config_ = FcConfigCreate();
  FcConfigBuildFonts(config_);
  FcConfigSetCurrent(config_);
  registryAlive = true;
  installFreeFonts(*this);
  installed_.reset();
  // Made once the default fonts are in the configuration, the font map has
  // nothing to forget of it.
  fontMap_ = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
  pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(fontMap_), config_);
  context_ = pango_font_map_create_context(fontMap_);
  useFixedFontOptions(context_);
}

FontRegistry::~FontRegistry() {
  registryAlive = false;
  g_object_unref(context_);
  g_object_unref(fontMap_);
  FcConfigDestroy(config_);
  for (auto& font : memoryFonts_) {
    munmap(const_cast<std::uint8_t*>(font->bytes.data()), font->bytes.size());
    close(font->fd);
  }
}

void FontRegistry::fontsChanged() {
  if (fontMap_) pango_fc_font_map_config_changed(PANGO_FC_FONT_MAP(fontMap_));
  ++generation_;
}

void FontRegistry::remember(const std::string& name) {
  if (std::none_of(names_.begin(), names_.end(), [&](const std::string& n) { return key(n) == key(name); }))
    names_.push_back(name);
}

bool FontRegistry::addToConfig(const std::string& path) {
  if (files_.count(path)) return true;
  if (!FcConfigAppFontAddFile(config_, fc(path))) return false;
  files_.insert(path);
  fontsChanged();
  return true;
}

void FontRegistry::nameFace(const FaceInfo& face, const std::string& family) {
  std::string k = key(family);
  bool ownName = std::any_of(face.families.begin(), face.families.end(),
                             [&](const std::string& f) { return key(f) == k; });
  if (ownName) {
    aliases_.erase(k);
  } else {
    // More faces registered under one name widen the weights it can draw with.
    auto it = aliases_.find(k);
    if (it != aliases_.end() && it->second.family == face.families.front())
      it->second.minWeight = std::min(it->second.minWeight, face.weight);
    else
      aliases_[k] = {face.families.front(), face.weight};
  }
  remember(family);
  ++generation_;
}

bool FontRegistry::addFile(const std::string& path, const std::string& family) {
  auto face = queryFace(path);
  if (face && addToConfig(path)) {
    for (auto& f : face->families) families_.insert(key(f));
    nameFace(*face, family);
    return true;
  }
  trace::write("font", "cannot register " + path + " as " + family);
  return false;
}

bool FontRegistry::addBytes(std::span<const std::uint8_t> bytes, const std::string& family) {
  auto use = useBytes(bytes, family);
  if (!use) return false;
  forever_.push_back(std::move(use));
  return true;
}

FontRegistry::MemoryFont* FontRegistry::memoryFont(std::span<const std::uint8_t> bytes) {
  for (auto& font : memoryFonts_)
    if (std::ranges::equal(font->bytes, bytes)) return font.get();
  // Fontconfig and FreeType open fonts by path: an anonymous memory file gives
  // the bytes one.
  int fd = memfd_create("qf-font", MFD_CLOEXEC);
  if (fd < 0) return nullptr;
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) break;
    done += std::size_t(n);
  }
  std::string path = "/proc/self/fd/" + std::to_string(fd);
  void* mapped = done == bytes.size() ? mmap(nullptr, bytes.size(), PROT_READ, MAP_SHARED, fd, 0) : MAP_FAILED;
  std::optional<FaceInfo> face;
  if (mapped != MAP_FAILED) face = queryFace(path);
  if (!face || !addToConfig(path)) {
    if (mapped != MAP_FAILED) munmap(mapped, bytes.size());
    close(fd);
    return nullptr;
  }
  auto font = std::make_unique<MemoryFont>();
  font->fd = fd;
  font->path = path;
  font->bytes = {static_cast<const std::uint8_t*>(mapped), bytes.size()};
  font->face = std::move(*face);
  memoryFonts_.push_back(std::move(font));
  return memoryFonts_.back().get();
}

std::shared_ptr<const void> FontRegistry::useBytes(std::span<const std::uint8_t> bytes, const std::string& family) {
  MemoryFont* font = memoryFont(bytes);
  if (!font) {
    trace::write("font", "cannot register " + std::to_string(bytes.size()) + " bytes as " + family);
    return nullptr;
  }
  // A name already drawing with these bytes needs nothing more.
  if (font->uses[key(family)]++ == 0) nameFace(font->face, family);
  return std::shared_ptr<const void>(font, [this, family](const void* used) {
    if (registryAlive) release(*static_cast<MemoryFont*>(const_cast<void*>(used)), family);
  });
}

void FontRegistry::release(MemoryFont& font, const std::string& family) {
  std::string k = key(family);
  auto use = font.uses.find(k);
  if (use == font.uses.end() || --use->second > 0) return;
  font.uses.erase(use);
  auto drawsWithThisFace = [&](const std::string& target) {
    return std::any_of(font.face.families.begin(), font.face.families.end(),
                       [&](const std::string& f) { return key(f) == key(target); });
  };
  // Names that drew with this face and nothing else now draw with the default.
  std::set<std::string> dropped = {k};
  if (auto a = aliases_.find(k); a != aliases_.end() && drawsWithThisFace(a->second.family)) aliases_.erase(a);
  if (font.uses.empty()) {
    for (auto it = aliases_.begin(); it != aliases_.end();) {
      if (drawsWithThisFace(it->second.family) && !carried(key(it->second.family))) {
        dropped.insert(it->first);
        it = aliases_.erase(it);
      } else {
        ++it;
      }
    }
  }
  std::erase_if(names_, [&](const std::string& name) { return dropped.count(key(name)) && !resolve(name); });
  ++generation_;
}

bool FontRegistry::carried(const std::string& k) const {
  if (families_.count(k)) return true;
  return std::any_of(memoryFonts_.begin(), memoryFonts_.end(), [&](const auto& font) {
    return !font->uses.empty() && std::any_of(font->face.families.begin(), font->face.families.end(),
                                              [&](const std::string& f) { return key(f) == k; });
  });
}

bool FontRegistry::addInstalled(const std::string& family) {
  if (!installed_) installed_ = std::make_unique<InstalledFonts>();
  InstalledFonts::Files files = installed_->filesOf(family);
  for (const std::string& name : files.families) families_.insert(key(name));
  // The faces as fontconfig's caches describe them: the same patterns a scan
  // of the files makes, without opening a file (scanning the default fonts
  // through FreeType took half of a start). The private configuration's own
  // (empty) system set holds them, ahead of the fonts registered from files
  // and bytes, as when they were scanned first.
  bool any = false;
  std::vector<const InstalledFonts::Face*> fresh;
  for (const InstalledFonts::Face* face : files.faces) {
    if (files_.count(face->path)) any = true;
    else fresh.push_back(face);
  }
  FcFontSet* own = FcConfigGetFonts(config_, FcSetSystem);
  bool added = false;
  for (const InstalledFonts::Face* face : fresh) {
    FcPattern* copy = FcPatternDuplicate(face->pattern);
    if (!own || !FcFontSetAdd(own, copy)) {
      FcPatternDestroy(copy);
      continue;
    }
    files_.insert(face->path);
    added = true;
  }
  if (added) fontsChanged();
  return any || added;
}

std::optional<FontRegistry::Target> FontRegistry::resolve(const std::string& family) const {
  std::string k = key(family);
  if (auto it = aliases_.find(k); it != aliases_.end()) return it->second;
  if (carried(k)) return Target{family, PANGO_WEIGHT_NORMAL};
  return std::nullopt;
}

bool FontRegistry::alias(const std::string& family, const std::string& existing, int minWeight) {
  std::optional<Target> target = resolve(existing);
  if (!target && addInstalled(existing)) target = Target{existing, PANGO_WEIGHT_NORMAL};
  if (!target) {
    trace::write("font", "no font " + existing + " for " + family);
    return false;
  }
  if (key(family) != key(target->family))
    aliases_[key(family)] = {target->family, std::max(target->minWeight, minWeight)};
  remember(family);
  ++generation_;
  return true;
}

PangoFontDescription* FontRegistry::describe(const std::string& family, bool bold, bool italic,
                                             double sizePx) const {
  std::optional<Target> target = family.empty() ? std::nullopt : resolve(family);
  if (!target) target = resolve(defaultFamily_);
  if (!target) target = Target{defaultFamily_, PANGO_WEIGHT_NORMAL};
  PangoFontDescription* d = pango_font_description_new();
  pango_font_description_set_family(d, target->family.c_str());
  int weight = bold ? std::max<int>(PANGO_WEIGHT_BOLD, target->minWeight) : target->minWeight;
  pango_font_description_set_weight(d, PangoWeight(weight));
  pango_font_description_set_style(d, italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  pango_font_description_set_absolute_size(d, std::max(sizePx, 0.0) * PANGO_SCALE);
  return d;
}

} // namespace qf

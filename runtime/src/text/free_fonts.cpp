// The fonts every run starts with, all from Debian's font packages
// (fonts-dejavu-core, fonts-liberation2, fonts-noto-core, fonts-wqy-microhei,
// fonts-comfortaa), looked up where the system installed them.
#include "text/font_registry.hpp"

namespace qf {
namespace {

constexpr const char* kDefaultFamily = "DejaVu Sans";

// Families that the games' art and code name, each drawn with a free font of
// a similar build. A module that carries a font under one of these names
// replaces the stand-in when it registers it.
struct StandIn {
  const char* family;
  const char* freeFamily;
  int minWeight;
};
constexpr StandIn kStandIns[] = {
    // The host's labels: the same heavy, rounded face as the picker's layout.
    {"Cooper Black", "Comfortaa", PANGO_WEIGHT_BOLD},
    {"Arial", "Liberation Sans", PANGO_WEIGHT_NORMAL},   // same metrics
    {"LithosPro", "Noto Sans", PANGO_WEIGHT_BOLD},
    {"PreciousSerif", "Noto Serif", PANGO_WEIGHT_NORMAL},
    {"SamoSans", "Noto Sans", PANGO_WEIGHT_NORMAL},
    {"BreeSerif", "DejaVu Serif", PANGO_WEIGHT_NORMAL},
    {"Haettenschweiler", "DejaVu Sans Condensed", PANGO_WEIGHT_BOLD},
    // These two also give every other family its Devanagari and Chinese glyphs.
    {"Mangal", "Noto Sans Devanagari", PANGO_WEIGHT_NORMAL},
    {"微软雅黑", "WenQuanYi Micro Hei", PANGO_WEIGHT_NORMAL},
};

} // namespace

void installFreeFonts(FontRegistry& registry) {
  registry.alias(kDefaultFamily, kDefaultFamily);
  registry.setDefaultFamily(kDefaultFamily);
  for (const StandIn& s : kStandIns) registry.alias(s.family, s.freeFamily, s.minWeight);
}

} // namespace qf

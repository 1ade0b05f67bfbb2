#pragma once
// The localisation data of a studio module: the sixteen languages (label,
// tag, flag frame), the order the picker lists them in, and the module's
// text table, compiled into the module from tables/<game>.xml once the
// table check has passed.
#include "studio/build.hpp"

#include <array>
#include <string_view>

namespace QF_STUDIO_NS {

struct LanguageRow {
  std::string_view label;
  std::string_view tag;
  int flagFrame;
};

struct MyConfig {
  static constexpr std::array<LanguageRow, 16> arr{{
      {"CN", "zh-cn", 3},           {"US", "en_us", 18},      {"NL", "nl", 2},
      {"EN", "en_en", 17},          {"ES", "es_spain", 5},    {"PT", "pt_portugal", 13},
      {"BR", "br_portugal", 1},     {"FR", "fr_france", 6},   {"IT", "it_italy", 8},
      {"DE", "de_germany", 4},      {"RU", "ru_russian", 14}, {"MX", "mx_mexico", 21},
      {"ARG", "arg_argentina", 22}, {"IN", "in_india", 7},    {"POL", "pol_polish", 23},
      {"TUR", "tur_turkish", 24},
  }};
  static constexpr std::array<int, 16> showLanguage{1, 2, 0, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  static constexpr std::string_view DEFAULT_TAG = "en_us";

  // The row of a tag, or null.
  static const LanguageRow* row(std::string_view tag) {
    for (const auto& r : arr)
      if (r.tag == tag) return &r;
    return nullptr;
  }

  static const std::string_view xmlData;
};

} // namespace QF_STUDIO_NS

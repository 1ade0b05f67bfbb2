#pragma once
// The text table's form: root LocalisedText, one child element per item
// with the key in `identifier`, one child element per translation named by
// its language tag. The reader builds the key-by-language map; the check
// holds a table to the rules the build relies on.
#include "studio/build.hpp"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace QF_STUDIO_NS {

using Translations = std::unordered_map<std::string, std::string>;
using TextMap = std::unordered_map<std::string, Translations>;

// Texts lose the white space at both ends; an element without content is
// the empty text; a later element of a tag overwrites an earlier one. A
// document that cannot be read gives an empty map.
TextMap readTextTable(std::string_view xml);

struct TableRules {
  // Every item holds exactly one non-empty element per tag (a table with no
  // second element of a tag and no empty text).
  bool strict = false;
};

// Everything wrong with a table, one line each; empty when it passes. Every
// item must hold every tag of the language table and no other, and no key
// may stand twice (a second item would silently replace the first).
std::vector<std::string> checkTextTable(std::string_view xml, const TableRules& rules);

} // namespace QF_STUDIO_NS

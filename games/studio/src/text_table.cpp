/*
 * Reads a table of translations: the root's child elements are items with an identifier, and their
 * own child elements are named by language tag. One entry point builds the lookup map and gives an
 * empty map for unreadable XML. The other walks the same structure and returns its problems as
 * sentences, an empty list meaning none were found. Both use the same loading and text extraction,
 * so they agree on what a text is.
 */
#include "studio/text_table.hpp"

#include "studio/my_config.hpp"

#include <pugixml.hpp>

#include <set>

namespace QF_STUDIO_NS {
namespace {

constexpr unsigned kParse = pugi::parse_default & ~pugi::parse_doctype;

std::string trimmed(std::string_view s) {
  constexpr std::string_view ws = " \t\r\n";
  auto b = s.find_first_not_of(ws);
  if (b == std::string_view::npos) return {};
  auto e = s.find_last_not_of(ws);
  return std::string(s.substr(b, e - b + 1));
}

// Joins the text and CDATA directly under the element before trimming, so blanks between pieces
// survive; text inside nested elements is not picked up.
std::string textOf(const pugi::xml_node& element) {
  std::string text;
  for (auto child : element.children())
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) text += child.value();
  return trimmed(text);
}

bool load(pugi::xml_document& doc, std::string_view xml, std::string* error) {
  auto result = doc.load_buffer(xml.data(), xml.size(), kParse, pugi::encoding_utf8);
  if (!result) {
    if (error) *error = std::string("not readable XML: ") + result.description() + " at byte " +
                        std::to_string(result.offset);
    return false;
  }
  return true;
}

} // namespace

TextMap readTextTable(std::string_view xml) {
  TextMap map;
  pugi::xml_document doc;
  if (!load(doc, xml, nullptr)) return map;
  for (auto item : doc.document_element().children()) {
    if (item.type() != pugi::node_element) continue;
    // A repeated identifier adds to the same entry, later texts replacing earlier ones of the same
    // tag. An item without identifier lands under the empty key.
    auto& entry = map[item.attribute("identifier").value()];
    for (auto translation : item.children())
      if (translation.type() == pugi::node_element) entry[translation.name()] = textOf(translation);
  }
  return map;
}

std::vector<std::string> checkTextTable(std::string_view xml, const TableRules& rules) {
  std::vector<std::string> problems;
  pugi::xml_document doc;
  std::string error;
  if (!load(doc, xml, &error)) return {error};
  auto root = doc.document_element();
  if (std::string_view(root.name()) != "LocalisedText") problems.push_back("the root is not LocalisedText");
  std::set<std::string> keys;
  for (auto item : root.children()) {
    if (item.type() != pugi::node_element) continue;
    auto identifier = item.attribute("identifier");
    std::string key = identifier.value();
    std::string where = "item \"" + key + "\"";
    // An absent identifier is reported by offset and never enters keys, so two such items are not
    // also called duplicates.
    if (!identifier) problems.push_back("an item without identifier at offset " + std::to_string(item.offset_debug()));
    else if (!keys.insert(key).second) problems.push_back(where + ": the key stands twice");
    std::multiset<std::string> seen;
    for (auto translation : item.children()) {
      if (translation.type() != pugi::node_element) continue;
      std::string tag = translation.name();
      if (!MyConfig::row(tag)) problems.push_back(where + ": unknown language tag " + tag);
      if (rules.strict && seen.count(tag)) problems.push_back(where + ": a second element of " + tag);
      if (rules.strict && textOf(translation).empty()) problems.push_back(where + ": an empty text for " + tag);
      seen.insert(tag);
    }
    // seen also holds tags whose text was empty, so an empty text is not reported a second time as
    // missing.
    for (const auto& row : MyConfig::arr)
      if (!seen.count(std::string(row.tag))) problems.push_back(where + ": no text for " + std::string(row.tag));
  }
  return problems;
}

} // namespace QF_STUDIO_NS

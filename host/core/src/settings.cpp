/*
 * Reads an application descriptor into an id, a render mode and a set of named settings. Loading
 * parses the text, writes it out with its namespace marks replaced, parses that again and picks
 * the values from the second tree. The settings are the description's text elements, keyed by
 * their lang attribute. Everything is gathered in a fresh object and assigned at the end, so a
 * failed load leaves the earlier values in place.
 */
#include "host/core/settings.hpp"

#include "services/port/setting_lists.hpp"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <sstream>

namespace host {
namespace {

// Whitespace around a value is not part of it, as descriptors are usually indented.
constexpr unsigned PARSE_OPTIONS = pugi::parse_default | pugi::parse_trim_pcdata;

bool startsWithIgnoringCase(std::string_view text, std::size_t at, std::string_view word) {
  // Needs `at` to be within the text, or the unsigned subtraction would wrap around.
  if (text.size() - at < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[at + i])) != std::tolower(static_cast<unsigned char>(word[i])))
      return false;
  return true;
}

std::string replaceAllIgnoringCase(std::string_view text, std::string_view from, std::string_view to) {
  std::string out;
  out.reserve(text.size());
  // Goes on after each replacement without rescanning what was written. `from` must not be empty,
  // as the index would then never advance.
  for (std::size_t i = 0; i < text.size();) {
    if (startsWithIgnoringCase(text, i, from)) {
      out += to;
      i += from.size();
    } else {
      out += text[i++];
    }
  }
  return out;
}

// The order matters: "xmlns:aaa" first becomes "ns:aaa" and then "ns", before the last pass
// removes the remaining prefixes, turning "aaa:id" into "id". Lookups by plain element name depend
// on this.
std::string strip(const pugi::xml_document& doc) {
  std::ostringstream written;
  doc.save(written, "", pugi::format_raw | pugi::format_no_declaration);
  std::string text = replaceAllIgnoringCase(written.str(), "xmlns", "ns");
  text = replaceAllIgnoringCase(text, "ns:aaa", "ns");
  return replaceAllIgnoringCase(text, "aaa:", "");
}

std::string describe(const pugi::xml_parse_result& result, std::string_view text) {
  std::size_t offset = std::min<std::size_t>(std::size_t(std::max<std::ptrdiff_t>(result.offset, 0)), text.size());
  std::size_t line = 1 + std::size_t(std::count(text.begin(), text.begin() + std::ptrdiff_t(offset), '\n'));
  std::size_t lineStart = text.rfind('\n', offset == 0 ? 0 : offset - 1);
  std::size_t column = lineStart == std::string_view::npos || offset == 0 ? offset + 1 : offset - lineStart;
  return std::string(result.description()) + " at line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The text content of an element: its text and character-data children.
std::string textOf(pugi::xml_node node) {
  std::string value;
  for (pugi::xml_node child : node.children())
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) value += child.value();
  return value;
}

bool fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

} // namespace

bool ALSettings::loadXML(std::string_view descriptorXml, std::string* error) {
  pugi::xml_document written;
  pugi::xml_parse_result parsed = written.load_buffer(descriptorXml.data(), descriptorXml.size(), PARSE_OPTIONS);
  if (!parsed) return fail(error, "not well-formed XML: " + describe(parsed, descriptorXml));

  std::string stripped = strip(written);
  pugi::xml_document doc;
  parsed = doc.load_buffer(stripped.data(), stripped.size(), PARSE_OPTIONS);
  // The position in this message refers to the stripped text, not to the descriptor the caller
  // passed.
  if (!parsed) return fail(error, "not well-formed once its namespaces are removed: " + describe(parsed, stripped));

  ALSettings fresh;
  pugi::xml_node root = doc.document_element();
  fresh.applicationId_ = textOf(root.child("id"));
  fresh.renderMode_ = textOf(root.child("initialWindow").child("renderMode"));
  for (pugi::xml_node text : root.child("description").children("text")) {
    pugi::xml_attribute key = text.attribute("lang");
    // A text element without a lang attribute has no key and is skipped; when a key repeats, the
    // last one wins.
    if (!key) continue;
    fresh.settings_.insert_or_assign(key.value(), textOf(text));
  }
  *this = std::move(fresh);
  return true;
}

std::string ALSettings::stripXMLNamespaces(std::string_view descriptorXml) {
  pugi::xml_document doc;
  doc.load_buffer(descriptorXml.data(), descriptorXml.size(), PARSE_OPTIONS);
  return strip(doc);
}

std::optional<std::string> ALSettings::getSetting(std::string_view setting) const {
  auto it = settings_.find(setting);
  if (it == settings_.end()) return std::nullopt;
  return it->second;
}

bool ALSettings::has(std::string_view setting) const { return settings_.find(setting) != settings_.end(); }

// The comparison is exact, so "True" does not match "true", and a missing setting is false for
// every flag.
bool ALSettings::is(std::string_view setting, std::string_view flag) const {
  auto it = settings_.find(setting);
  return it != settings_.end() && it->second == flag;
}

std::optional<std::string> ALSettings::getSubSetting(std::string_view setting, std::string_view sub) const {
  auto value = getSetting(setting);
  if (!value) return std::nullopt;
  return services::subSettingOf(*value, sub);
}

} // namespace host

/*
 * Reads attributes of library.xml elements as checked values, and turns every fault it finds into
 * a LoadError that names the element. The typed readers build on one another: maybeValue finds the
 * text and refuses an empty one, the maybe forms convert it and return nullopt only for an absent
 * attribute, and the required forms fail on that nullopt. Names and values are pointers into the
 * pugixml tree, so the document must outlive each Element, as must the XmlText it refers to.
 */
#include "xml_reader.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace qf::clip {
namespace {

std::optional<double> parseDouble(std::string_view s) {
  // from_chars takes no leading plus sign, so it is dropped first.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  double v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole text must be used up, so "12px" is refused; isfinite refuses "inf" and "nan", which
  // from_chars reads as numbers.
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && std::strchr(" \t\r\n", s.front())) s.remove_prefix(1);
  while (!s.empty() && std::strchr(" \t\r\n", s.back())) s.remove_suffix(1);
  return s;
}

// Gives the shortest text that reads back as the same number: 0.5 stays "0.5" and 10000000 becomes
// "1e+07".
std::string show(double v) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, ec == std::errc() ? end : buf);
}

} // namespace

int XmlText::lineOf(std::ptrdiff_t offset) const {
  if (offset < 0) return 0;
  auto end = text_.begin() + std::min(std::size_t(offset), text_.size());
  return 1 + int(std::count(text_.begin(), end, '\n'));
}

Element::Element(pugi::xml_node node, const XmlText& text) : node_(node), text_(text) {
  for (pugi::xml_attribute a : node.attributes()) {
    // Exactly kKeptAttributes still fit; one more clears allKept_, and lookups then go to the tree
    // instead of this partial array.
    if (attributeCount_ == kKeptAttributes) {
      allKept_ = false;
      break;
    }
    attributes_[attributeCount_++] = {a.name(), a.value()};
  }
}

Element::Element(pugi::xml_node node, const XmlText& text, const std::vector<const char*>& allowed)
    : Element(node, text) {
  auto check = [&](const char* name) {
    if (std::none_of(allowed.begin(), allowed.end(),
                     [name](const char* n) { return n[0] == name[0] && std::strcmp(n, name) == 0; }))
      fail(std::string("unknown attribute ") + name);
  };
  // When some attributes were not kept, the tree is walked again, so that those beyond the array
  // are checked too.
  if (allKept_)
    for (std::size_t i = 0; i < attributeCount_; ++i) check(attributes_[i].name);
  else
    for (pugi::xml_attribute a : node.attributes()) check(a.name());
}

// Null means absent; a present but empty attribute gives "". Both paths return the first attribute
// of a repeated name.
const char* Element::valueOf(const char* attr) const {
  if (!allKept_) {
    pugi::xml_attribute a = node_.attribute(attr);
    return a ? a.value() : nullptr;
  }
  for (std::size_t i = 0; i < attributeCount_; ++i)
    if (attributes_[i].name[0] == attr[0] && std::strcmp(attributes_[i].name, attr) == 0) return attributes_[i].value;
  return nullptr;
}

void failAt(pugi::xml_node node, const XmlText& text, const std::string& what) {
  // offset_debug gives a negative offset when pugixml cannot tell the position; the message then
  // leaves out the line.
  std::ptrdiff_t offset = node.offset_debug();
  std::string where = offset >= 0 ? "library.xml:" + std::to_string(text.lineOf(offset)) : "library.xml";
  throw LoadError(where + ": <" + node.name() + ">: " + what);
}

void Element::fail(const std::string& what) const { failAt(node_, text_, what); }

std::optional<std::string_view> Element::maybeValue(const char* attr) const {
  const char* value = valueOf(attr);
  if (!value) return std::nullopt;
  if (!*value) fail(std::string(attr) + " is empty");
  return value;
}

std::optional<std::string> Element::maybeString(const char* attr) const {
  auto v = maybeValue(attr);
  if (!v) return std::nullopt;
  return std::string(*v);
}

std::string Element::string(const char* attr) const {
  auto v = maybeString(attr);
  // fail does not return, so the dereference after it is reached only with a value. The other
  // required readers rely on the same.
  if (!v) fail(std::string(attr) + " is missing");
  return *v;
}

std::optional<double> Element::maybeNumber(const char* attr, double min, double max) const {
  auto s = maybeValue(attr);
  if (!s) return std::nullopt;
  // White space around the number is accepted, but the messages quote the attribute as written.
  // Both bounds are inclusive.
  auto v = parseDouble(trimmed(*s));
  if (!v) fail(std::string(attr) + " \"" + std::string(*s) + "\" is not a number");
  if (*v < min || *v > max)
    fail(std::string(attr) + " " + std::string(*s) + " is outside " + show(min) + " .. " + show(max));
  return v;
}

double Element::number(const char* attr, double min, double max) const {
  auto v = maybeNumber(attr, min, max);
  if (!v) fail(std::string(attr) + " is missing");
  return *v;
}

std::optional<int> Element::maybeInteger(const char* attr, int min, int max) const {
  auto v = maybeNumber(attr, min, max);
  if (!v) return std::nullopt;
  // "2.0" and "1e2" pass, "2.5" does not. The range check against int bounds has already run, so
  // the conversion below cannot overflow.
  if (*v != std::floor(*v)) fail(std::string(attr) + " " + show(*v) + " is not a whole number");
  return int(*v);
}

int Element::integer(const char* attr, int min, int max) const {
  auto v = maybeInteger(attr, min, max);
  if (!v) fail(std::string(attr) + " is missing");
  return *v;
}

// Only the exact words true and false are taken; "1" or "True" throws instead of falling back.
bool Element::flag(const char* attr, bool fallback) const {
  return maybeChoice<bool>(attr, {{"true", true}, {"false", false}}).value_or(fallback);
}

std::optional<std::uint32_t> Element::maybeColor(const char* attr) const {
  auto s = maybeValue(attr);
  if (!s) return std::nullopt;
  std::string_view v = *s;
  if (v.starts_with('#'))
    v.remove_prefix(1);
  else if (v.starts_with("0x") || v.starts_with("0X"))
    v.remove_prefix(2);
  else
    v = {};
  // A value without a known prefix was emptied above and so fails the length test below, as "#FFF"
  // does; "#FF8000" gives 0xFF8000.
  std::uint32_t rgb = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), rgb, 16);
  if (v.size() != 6 || ec != std::errc() || end != v.data() + v.size())
    fail(std::string(attr) + " \"" + std::string(*s) + "\" is not a colour like #RRGGBB");
  return rgb;
}

std::vector<double> Element::numberList(const char* attr) const {
  std::vector<double> out;
  std::string s = string(attr);
  // A view into the local copy `s`, which has to live as long as the loop.
  std::string_view rest = s;
  while (true) {
    // Runs of separators count as one, so "1,,2 3" gives 1, 2 and 3.
    std::size_t start = rest.find_first_not_of(" \t\r\n,");
    if (start == std::string_view::npos) break;
    rest.remove_prefix(start);
    // The last number has no separator after it; min turns npos into the remaining length.
    std::size_t end = std::min(rest.find_first_of(" \t\r\n,"), rest.size());
    auto v = parseDouble(rest.substr(0, end));
    if (!v || std::abs(*v) > MAX_COORDINATE)
      fail(std::string(attr) + ": \"" + std::string(rest.substr(0, end)) + "\" is not a number in range");
    out.push_back(*v);
    rest.remove_prefix(end);
  }
  if (out.empty()) fail(std::string(attr) + " holds no numbers");
  return out;
}

std::optional<std::vector<double>> Element::maybeNumbers(const char* attr, std::size_t count) const {
  // Asked first, because numberList treats an absent attribute as an error.
  if (!has(attr)) return std::nullopt;
  std::vector<double> v = numberList(attr);
  if (v.size() != count)
    fail(std::string(attr) + " holds " + std::to_string(v.size()) + " numbers, not " + std::to_string(count));
  return v;
}

// Direct children only, in document order; text between them is passed over without complaint.
std::vector<pugi::xml_node> elements(pugi::xml_node node) {
  std::vector<pugi::xml_node> out;
  for (pugi::xml_node c : node.children())
    if (c.type() == pugi::node_element) out.push_back(c);
  return out;
}

} // namespace qf::clip

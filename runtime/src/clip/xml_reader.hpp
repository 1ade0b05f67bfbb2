#pragma once
// Reading the elements of library.xml strictly: known attributes only, typed
// values in range, and errors that name the line and the element.
#include <pugixml.hpp>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qf::clip {

struct LoadError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Line numbers of offsets into the XML text, which must outlive it; counted
// only when asked for, as most documents hold no fault to place.
class XmlText {
public:
  explicit XmlText(std::string_view text) : text_(text) {}
  int lineOf(std::ptrdiff_t offset) const;

private:
  std::string_view text_;
};

// Throws a LoadError naming the line of `node`.
[[noreturn]] void failAt(pugi::xml_node node, const XmlText& text, const std::string& what);

// Coordinates and sizes beyond this are taken for damage.
constexpr double MAX_COORDINATE = 1e7;

class Element {
public:
  // Throws when the element carries an attribute outside `allowed`.
  Element(pugi::xml_node node, const XmlText& text, const std::vector<const char*>& allowed);
  // For reading ahead; the attributes are checked by whoever reads the element fully.
  Element(pugi::xml_node node, const XmlText& text);

  [[noreturn]] void fail(const std::string& what) const;
  const char* tag() const { return node_.name(); }
  pugi::xml_node node() const { return node_; }
  const XmlText& text() const { return text_; }
  bool has(const char* attr) const { return valueOf(attr) != nullptr; }

  // Present attributes must not be empty.
  std::string string(const char* attr) const; // required
  std::optional<std::string> maybeString(const char* attr) const;
  double number(const char* attr, double min = -MAX_COORDINATE, double max = MAX_COORDINATE) const; // required
  std::optional<double> maybeNumber(const char* attr, double min = -MAX_COORDINATE, double max = MAX_COORDINATE) const;
  double number(const char* attr, double fallback, double min, double max) const {
    return maybeNumber(attr, min, max).value_or(fallback);
  }
  int integer(const char* attr, int min, int max) const; // required
  std::optional<int> maybeInteger(const char* attr, int min, int max) const;
  bool flag(const char* attr, bool fallback) const;
  std::optional<std::uint32_t> maybeColor(const char* attr) const;
  std::uint32_t color(const char* attr, std::uint32_t fallback) const { return maybeColor(attr).value_or(fallback); }
  // Exactly `count` numbers separated by spaces or commas.
  std::optional<std::vector<double>> maybeNumbers(const char* attr, std::size_t count) const;
  // Any count (at least one) of such numbers.
  std::vector<double> numberList(const char* attr) const;

  template <class E> std::optional<E> maybeChoice(const char* attr, std::initializer_list<std::pair<const char*, E>> options) const {
    std::optional<std::string_view> v = maybeValue(attr);
    if (!v) return std::nullopt;
    for (auto& [name, value] : options)
      if (*v == name) return value;
    std::string names;
    for (auto& option : options) names += (names.empty() ? "" : ", ") + std::string(option.first);
    fail(std::string(attr) + " \"" + std::string(*v) + "\" is none of " + names);
  }

private:
  // The attribute's text where the document holds it, read without a copy:
  // a library's load reads thousands.
  std::optional<std::string_view> maybeValue(const char* attr) const;
  // The first attribute of that name, or null.
  const char* valueOf(const char* attr) const;

  // The attributes, taken from the tree once: every one is looked for by
  // name, most of them absent. An element with more is looked up in the tree.
  struct Attribute {
    const char* name;
    const char* value;
  };
  static constexpr std::size_t kKeptAttributes = 24;
  std::array<Attribute, kKeptAttributes> attributes_;
  std::size_t attributeCount_ = 0;
  bool allKept_ = true;

  pugi::xml_node node_;
  const XmlText& text_;
};

// The element children of `node` (comments are dropped by the parser).
std::vector<pugi::xml_node> elements(pugi::xml_node node);

} // namespace qf::clip

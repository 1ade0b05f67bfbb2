/*
 * Turns attribute text into bounded numbers, colours, stage indexes and strings. parseNumber does
 * the reading for number, colour and layerIndex, which substitute their own default when it yields
 * none and then limit the result. It relies on std::from_chars, so the process locale does not
 * change what counts as a decimal point.
 */
#include "overlay_values.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace services::overlay {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

} // namespace

std::optional<double> parseNumber(std::string_view text) {
  text = trimmed(text);
  bool negative = false;
  // The sign comes off first because from_chars rejects a plus, and so that "-0x10" reads as -16.
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  double value = 0;
  const char* end = text.data() + text.size();
  // A bare "0x" fails the length test and goes to the decimal branch, which stops at the x and
  // gives none.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    std::uint64_t whole = 0;
    auto [at, error] = std::from_chars(text.data() + 2, end, whole, 16);
    // Digits beyond 64 bits and trailing characters both give none.
    if (error != std::errc() || at != end) return std::nullopt;
    value = double(whole);
  } else {
    // from_chars takes a minus itself, so "--5" would otherwise read as 5.
    if (text.front() == '-' || text.front() == '+') return std::nullopt;
    auto [at, error] = std::from_chars(text.data(), end, value, std::chars_format::general);
    if (error != std::errc() || at != end) return std::nullopt;
  }
  // from_chars accepts "inf" and "nan" as numbers.
  if (!std::isfinite(value)) return std::nullopt;
  return negative ? -value : value;
}

double number(const pugi::xml_node& node, const char* name, double fallback, double low, double high) {
  pugi::xml_attribute attribute = node.attribute(name);
  std::optional<double> value = attribute ? parseNumber(attribute.value()) : std::nullopt;
  // The fallback is clamped too, and low must not exceed high.
  return std::clamp(value.value_or(fallback), low, high);
}

std::uint32_t colour(const pugi::xml_node& node, const char* name, std::uint32_t fallback) {
  pugi::xml_attribute attribute = node.attribute(name);
  std::optional<double> value = attribute ? parseNumber(attribute.value()) : std::nullopt;
  // The range is checked before the cast, since converting a double that does not fit is
  // undefined. Within it, 0x1FF0000 keeps its low 24 bits, 0xFF0000.
  if (!value || *value < 0 || *value > double(UINT32_MAX)) return fallback;
  return std::uint32_t(*value) & 0xFFFFFF;
}

std::optional<std::string> text(const pugi::xml_node& node, const char* name) {
  pugi::xml_attribute attribute = node.attribute(name);
  if (!attribute) return std::nullopt;
  return std::string(attribute.value());
}

std::size_t layerIndex(const std::optional<std::string>& layerPosition, std::size_t children) {
  std::optional<double> value = layerPosition ? parseNumber(*layerPosition) : std::nullopt;
  double index = std::trunc(value.value_or(1));
  if (index <= 0) return 0;
  // With 3 children, "2.9" gives 2 and "7" gives 3, the end of the list.
  return index >= double(children) ? children : std::size_t(index);
}

std::string bounded(std::string text, std::size_t limit) {
  if (text.size() <= limit) return text;
  // text[cut] is the first byte to go. While it continues a character, the cut moves back to that
  // character's lead byte: "aé" limited to 2 bytes becomes "a".
  std::size_t cut = limit;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  text.resize(cut);
  return text;
}

std::vector<std::string> split(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  for (std::size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
    pieces.emplace_back(text.substr(start, at - start));
    start = at + 1;
  }
  // The rest after the last separator is a piece as well, so "a,,b" gives three pieces and an
  // empty text gives one.
  pieces.emplace_back(text.substr(start));
  return pieces;
}

} // namespace services::overlay

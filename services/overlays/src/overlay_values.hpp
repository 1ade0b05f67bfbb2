#pragma once
// Reading the values of overlay descriptions, which may come from a
// download: numbers and colours as the format writes them, every value
// bounded to what the display and the filters take.
#include <pugixml.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace services::overlay {

// Bounds that keep a hostile description from asking the renderer for the
// impossible; the shipped descriptions stay far inside them.
constexpr double MAX_COORDINATE = 8192;
constexpr double MAX_ITEM_SIZE = 4096;
constexpr double MAX_SCALE = 16;
constexpr double MIN_FONT_SIZE = 1, MAX_FONT_SIZE = 256;
constexpr double MAX_LEADING = 256;
constexpr double MAX_BLUR = 255, MAX_STRENGTH = 255, MAX_QUALITY = 15;
constexpr double MAX_SHADOW_DISTANCE = 1024;
constexpr std::size_t MAX_TEXT_BYTES = 4096;
constexpr std::size_t MAX_DESCRIPTION_BYTES = 1 << 20;
constexpr std::size_t MAX_ITEMS_PER_MENU = 1000;
constexpr std::size_t MAX_FILTERS_PER_ITEM = 8;

// A decimal number ("12", "-3.5", ".8", "1e3", blanks around allowed) or a
// "0x" hexadecimal one; none for anything else, infinities and NaN included.
std::optional<double> parseNumber(std::string_view text);
// A number attribute: absent or not a number gives `fallback`; the value is
// clamped to [low, high].
double number(const pugi::xml_node& node, const char* name, double fallback, double low, double high);
// A colour attribute, decimal or "0x" hexadecimal, kept to 24 bits.
std::uint32_t colour(const pugi::xml_node& node, const char* name, std::uint32_t fallback);
// The text of an attribute, none when the attribute is absent.
std::optional<std::string> text(const pugi::xml_node& node, const char* name);

// The index among `children` at which an overlay goes for a `layerPosition`
// attribute (absent or not a number: 1), kept inside the stage's range:
// `children` counts the stage's children without the overlay itself.
std::size_t layerIndex(const std::optional<std::string>& layerPosition, std::size_t children);

// Cuts a text to at most `limit` bytes without splitting a UTF-8 character.
std::string bounded(std::string text, std::size_t limit = MAX_TEXT_BYTES);

// The pieces between separators, empty ones included.
std::vector<std::string> split(std::string_view text, char separator);

} // namespace services::overlay

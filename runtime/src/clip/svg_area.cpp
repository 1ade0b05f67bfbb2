#include "svg_area.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <utility>

namespace qf::clip {
namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
bool isSeparator(char c) { return isSpace(c) || c == ','; }

// A number at the front of `s`, taken off it.
std::optional<double> takeNumber(std::string_view& s) {
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  double v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || !std::isfinite(v)) return std::nullopt;
  s.remove_prefix(std::size_t(end - s.data()));
  return v;
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  return s;
}

// Four numbers apart by white space or a comma.
std::optional<std::array<double, 4>> viewBoxNumbers(std::string_view s) {
  std::array<double, 4> out{};
  s = trimmed(s);
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (i > 0) {
      std::size_t apart = 0, commas = 0;
      while (apart < s.size() && isSeparator(s[apart])) commas += s[apart++] == ',';
      if (apart == 0 || commas > 1) return std::nullopt;
      s.remove_prefix(apart);
    }
    auto v = takeNumber(s);
    if (!v) return std::nullopt;
    out[i] = *v;
  }
  if (!s.empty()) return std::nullopt;
  return out;
}

// A length in pixels at 96 per inch; nullopt when it is relative (%, em,
// ex) or not a length.
std::optional<double> absolutePixels(std::string_view s) {
  static const std::array<std::pair<std::string_view, double>, 7> UNITS = {
      {{"", 1}, {"px", 1}, {"in", 96}, {"cm", 96 / 2.54}, {"mm", 96 / 25.4}, {"pt", 96 / 72.0}, {"pc", 16}}};
  s = trimmed(s);
  auto v = takeNumber(s);
  if (!v) return std::nullopt;
  for (auto [unit, pixels] : UNITS)
    if (s == unit) return *v * pixels;
  return std::nullopt;
}

bool usable(double w, double h) { return std::isfinite(w) && std::isfinite(h) && w > 0 && h > 0; }

} // namespace

std::optional<Rect> svgArea(std::string_view viewBox, std::string_view width, std::string_view height,
                            std::string* problem) {
  if (!trimmed(viewBox).empty()) {
    // librsvg draws nothing of a document whose viewBox it cannot read.
    auto box = viewBoxNumbers(viewBox);
    if (!box) {
      *problem = "its viewBox is not four numbers";
      return std::nullopt;
    }
    auto [x, y, w, h] = *box;
    if (usable(w, h)) return Rect{x, y, w, h};
    *problem = "its viewBox is empty";
    return std::nullopt;
  }
  auto w = absolutePixels(width), h = absolutePixels(height);
  if (w && h && usable(*w, *h)) return Rect{0, 0, *w, *h};
  *problem = "it needs a viewBox, or a width and a height in absolute units";
  return std::nullopt;
}

} // namespace qf::clip

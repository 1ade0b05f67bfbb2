#pragma once
// The SVG documents a symbol library may carry: self-contained drawings.
// Checked with pugixml before librsvg sees them, at packing and at every
// load: well-formed, an <svg> root in the SVG namespace, no document type or
// entity declarations, no processing instructions, nothing that reaches
// outside the document (references only to #id, url(#id), embedded PNG
// pictures), no scripts, event attributes, foreign objects, animation or
// filters, and bounded in size, depth and elements (uses of other elements
// counted as copies of them). librsvg then reads the very bytes that were
// checked, so the document must be read alike by both parsers: UTF-8 (and
// declared so, if declared), no NUL byte, nothing but white space before
// its first markup, and one root element.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>

namespace qf::clip {

inline constexpr std::size_t MAX_SVG_BYTES = 4u << 20;
inline constexpr int MAX_SVG_DEPTH = 64;
inline constexpr std::size_t MAX_SVG_ELEMENTS = 100000;

struct CheckedSvg {
  // The root's viewBox, width and height as written ("" when absent).
  std::string viewBox, width, height;
  // Every id, and whether the first element of it is drawn where it stands
  // (not inside <defs> or another template, which draws only where used).
  std::map<std::string, bool, std::less<>> ids;
};

// Nullopt, with the reason in `refusal`, for a document that may not be drawn.
std::optional<CheckedSvg> checkedSvg(std::span<const std::uint8_t> bytes, std::string* refusal);

} // namespace qf::clip

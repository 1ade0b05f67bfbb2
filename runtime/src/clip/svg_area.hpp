#pragma once
// Where an SVG document lies in its user units, read from its root as
// librsvg reads it, so that a library knows the bounds of its art without
// opening librsvg.
#include "qf/geometry.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace qf::clip {

// The viewBox, else 0,0 to width,height in pixels at 96 per inch (absolute
// units only). Nullopt, with the reason in `problem`, for a document with
// neither, or a viewBox that is empty or not four numbers.
std::optional<Rect> svgArea(std::string_view viewBox, std::string_view width, std::string_view height,
                            std::string* problem);

} // namespace qf::clip

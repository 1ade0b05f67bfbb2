#pragma once
// Pictures as JPEG, the form shared pictures travel in.
#include "qf/bitmap.hpp"

#include <cstdint>
#include <vector>

namespace services {

// The whole picture, from its top-left corner over its full width and
// height, at `quality` (1 to 100); alpha is dropped. Empty for an empty picture.
std::vector<std::uint8_t> encodeJpeg(const qf::BitmapData& picture, int quality);

} // namespace services

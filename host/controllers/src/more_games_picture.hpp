#pragma once
// The more-games page's own picture, shown where the catalogue cannot be:
// the collection's name and a way back, drawn for the orientation.
#include "qf/display.hpp"
#include "qf/geometry.hpp"

#include <memory>

namespace host {

std::shared_ptr<qf::Sprite> makeMoreGamesPicture(bool landscape, const qf::Rect& area);

} // namespace host

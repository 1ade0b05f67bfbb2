#pragma once
// The demo's artwork as the studio's editor would place it: the shell's six
// frames with their named children, the logo, the language picker and its
// boxes, and the continue-or-new dialog.
#include "qf/display.hpp"
#include "qf/movie_clip.hpp"

#include <memory>

namespace qf {
class SymbolLibrary;
}

namespace studiodemo {

std::shared_ptr<const qf::Timeline> shellTimeline();
// The picker's box, registered in the module's library as "BoxMc".
qf::DisplayObject::Ptr makeBox();

} // namespace studiodemo

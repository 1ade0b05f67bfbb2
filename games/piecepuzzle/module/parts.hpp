#pragma once
// The parts of a screen the code binds fail with the missing part's name
// (requireChild, and the library's requireAs for symbols it makes), so art
// that lost a part stops at once instead of showing a screen without it.
#include "qf/display.hpp"

namespace piecepuzzle {

// A part that shows and takes no pointer, so clicks reach what lies below it.
void letPointerThrough(qf::InteractiveObject& part);

} // namespace piecepuzzle

#pragma once
// The top-level object's frames and what each shows: frame 1 the start,
// frame 3 ("menu") the menu, frame 7 the opening slide, frame 11 ("main")
// the game screen with its 48 cells, panels, bar, trash and popups.
#include "qf/movie_clip.hpp"

#include <memory>

namespace qf {
class SymbolLibrary;
}

namespace piecepuzzle {

std::shared_ptr<const qf::Timeline> documentTimeline(std::shared_ptr<qf::SymbolLibrary> library);

// The name of a cell: "gr" board "_btn_" row "_" column.
std::string cellName(int board, int row, int column);

} // namespace piecepuzzle

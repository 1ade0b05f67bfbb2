#pragma once
// The symbols the game makes by name, registered in the module's library:
// the cell, the two piece clips, the bonus popup and the pause cover.
namespace qf {
class SymbolLibrary;
}

namespace piecepuzzle {

void registerSymbols(qf::SymbolLibrary& library);

} // namespace piecepuzzle

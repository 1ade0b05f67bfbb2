#pragma once
// The symbols the game makes by name, registered in the module's library:
// the art drawn in code under the names the game creates it by, and the
// game-over panel as its own class.
namespace qf {
class SymbolLibrary;
}

namespace wordgame {

void registerSymbols(qf::SymbolLibrary& library);

} // namespace wordgame

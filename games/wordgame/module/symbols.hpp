#pragma once
// The classes of the library's screens, registered under their symbols'
// names: the document ("main", the library's root), the play screen
// ("GameMC") and the game-over card ("mcGameOver"). Each binds the named
// parts its symbol places.
#include <memory>

namespace qf {
class SymbolLibrary;
}

namespace wordgame {

void registerSymbols(const std::shared_ptr<qf::SymbolLibrary>& library);

} // namespace wordgame

#pragma once
// The classes of the mahjong library's symbols: the studio kit's shell and
// components, the game screen and the board's pieces. The module and the
// screen tests register them alike.
#include "qf/random.hpp"

#include <memory>

namespace qf {
class SymbolLibrary;
}

namespace mahjong_game {

// The game screen deals its kinds from `random`; the language picker is
// pointed at `library`.
void registerClasses(const std::shared_ptr<qf::SymbolLibrary>& library, qf::RandomSource& random);

} // namespace mahjong_game

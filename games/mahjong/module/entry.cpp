// The mahjong module's entry point: the studio shell on the module's
// library. The kit's components, the game screen and the board's pieces
// are the classes of the library's symbols.
#include "classes.hpp"

#include "studio/module_entry.hpp"

#include "qf/random.hpp"

QF_MODULE_ENTRY {
  QF_STUDIO_NS::exportStudioModule(exports, [](const std::shared_ptr<qf::SymbolLibrary>& library) {
    mahjong_game::registerClasses(library, qf::Random::global());
  });
}

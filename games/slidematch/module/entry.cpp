// The slide-match module's entry point: the studio shell of the slide-match
// build on the module's library. The kit's components, the game screen and
// the tiles are the classes of the library's symbols; every screen, piece
// and picture is in the library.
#include "main_screen.hpp"
#include "tile_view.hpp"

#include "studio/module_classes.hpp"
#include "studio/module_entry.hpp"

#include "qf/random.hpp"
#include "qf/symbol_library.hpp"

#include <stdexcept>

namespace {

namespace studio = QF_STUDIO_NS;

void registerClasses(const std::shared_ptr<qf::SymbolLibrary>& library) {
  studio::registerStudioClasses(library, studio::Build::slideMatch());
  library->registerClass<slidematch::TileView>("Cards");
  library->registerClass<slidematch::VanishClip>("Vanish");
  std::weak_ptr<const qf::SymbolLibrary> weak = library;
  library->registerClass("Main", [weak](const qf::Symbol& s) {
    auto lib = weak.lock();
    if (!lib) throw std::runtime_error("slide-match: the game screen outlived its library");
    return std::make_shared<slidematch::Main>(s, *lib, qf::Random::global());
  });
}

} // namespace

QF_MODULE_ENTRY { studio::exportStudioModule(exports, registerClasses); }

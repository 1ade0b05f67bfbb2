// The studio demo module's entry point: the mahjong build's shell on the
// demo's library. The kit's components and the stand-in game screen are the
// classes of the library's symbols; the screens, their pieces and the art
// are all in the library.
#include "demo_game.hpp"

#include "studio/module_classes.hpp"
#include "studio/module_entry.hpp"

#include "qf/symbol_library.hpp"

#include <stdexcept>

namespace {

void registerClasses(const std::shared_ptr<qf::SymbolLibrary>& library) {
  using namespace studiodemo;
  registerStudioClasses(library, Build::mahjong());
  std::weak_ptr<const qf::SymbolLibrary> weak = library;
  library->registerClass("GameInterface", [weak](const qf::Symbol& s) {
    auto lib = weak.lock();
    if (!lib) throw std::runtime_error("studio demo: the game screen outlived its library");
    return std::make_shared<DemoGame>(s, *lib);
  });
}

} // namespace

QF_MODULE_ENTRY { studiodemo::exportStudioModule(exports, registerClasses); }

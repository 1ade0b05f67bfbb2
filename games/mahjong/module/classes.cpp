/*
 * Ties symbol names of the library to the C++ classes built for them, the studio kit's first and
 * then the game's own.
 */
#include "classes.hpp"

#include "game_interface.hpp"
#include "pieces.hpp"

#include "studio/module_classes.hpp"

#include "qf/symbol_library.hpp"

#include <stdexcept>

namespace mahjong_game {

void registerClasses(const std::shared_ptr<qf::SymbolLibrary>& library, qf::RandomSource& random) {
  using namespace QF_STUDIO_NS;
  registerStudioClasses(library, Build::mahjong());
  library->registerClass<TileView>("Card");
  library->registerClass<Burst>("Bobm");
  library->registerClass<ShufflingOverlay>("Shuffling");
  // The library holds this factory, so a shared pointer captured in it would keep the library
  // alive for good. `random` is captured by reference and must outlive the factory.
  std::weak_ptr<const qf::SymbolLibrary> weak = library;
  library->registerClass("GameInterface", [weak, &random](const qf::Symbol& s) {
    auto lib = weak.lock();
    if (!lib) throw std::runtime_error("mahjong: the game screen outlived its library");
    return std::make_shared<GameInterface>(s, lib, random);
  });
}

} // namespace mahjong_game

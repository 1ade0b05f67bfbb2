#include "symbols.hpp"

#include "game_mc.hpp"
#include "game_over.hpp"
#include "main_shell.hpp"

#include "qf/symbol_library.hpp"

namespace wordgame {

void registerSymbols(const std::shared_ptr<qf::SymbolLibrary>& library) {
  // The document makes its screens from the library that made it. The
  // library keeps this factory, so the factory holds the library weakly.
  library->registerClass("main", [weak = std::weak_ptr<qf::SymbolLibrary>(library)](const qf::Symbol& symbol) {
    return std::make_shared<main>(symbol, weak.lock());
  });
  library->registerClass<GameMC>("GameMC");
  library->registerClass<mcGameOver>("mcGameOver");
}

} // namespace wordgame

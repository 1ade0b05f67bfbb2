#include "symbols.hpp"

#include "art/art.hpp"
#include "game_over.hpp"

#include "qf/symbol_library.hpp"

namespace wordgame {

void registerSymbols(qf::SymbolLibrary& library) {
  const struct {
    const char* name;
    std::shared_ptr<qf::Sprite> (*draw)();
  } drawn[] = {
      {"underline", art::makeUnderline}, {"mcBonus", art::makeBonus},      {"PausedClip", art::makePausedClip},
      {"mcHelp", art::makeHelpPanel},    {"mcDict", art::makeProgressPanel}, {"mcAD", art::makeAdPlaceholder},
  };
  for (const auto& symbol : drawn)
    library.registerClass(symbol.name, [draw = symbol.draw](const qf::Symbol&) { return draw(); });
  library.registerClass<mcGameOver>("mcGameOver");
}

} // namespace wordgame

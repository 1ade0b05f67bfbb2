#include "classes.hpp"

#include "game_interface.hpp"
#include "pieces.hpp"

#include "studio/build.hpp"
#include "studio/caption.hpp"
#include "studio/picker.hpp"
#include "studio/shell.hpp"

#include "qf/symbol_library.hpp"

#include <stdexcept>

namespace mahjong_game {

void registerClasses(const std::shared_ptr<qf::SymbolLibrary>& library, qf::RandomSource& random) {
  using namespace QF_STUDIO_NS;
  library->registerClass("Shell",
                         [](const qf::Symbol& s) { return std::make_shared<StudioShell>(Build::mahjong(), s); });
  library->registerClass<LogoMc>("Logo");
  library->registerClass<ChooseMc>("LanguagePicker");
  // The picker finds its language boxes in the library it was made from.
  ChooseMc::library = library;
  library->registerClass<SaveDialog>("SaveDialog");
  library->registerClass<TileView>("Card");
  library->registerClass<Burst>("Bobm");
  library->registerClass<ShufflingOverlay>("Shuffling");
  std::weak_ptr<const qf::SymbolLibrary> weak = library;
  library->registerClass("GameInterface", [weak, &random](const qf::Symbol& s) {
    auto lib = weak.lock();
    if (!lib) throw std::runtime_error("mahjong: the game screen outlived its library");
    return std::make_shared<GameInterface>(s, lib, random);
  });
  for (const auto& name : library->names())
    if (name.rfind(Caption::SYMBOL_PREFIX, 0) == 0) library->registerClass<Caption>(name);
}

} // namespace mahjong_game

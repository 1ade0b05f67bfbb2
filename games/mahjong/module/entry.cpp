// The mahjong module's entry point: the studio shell on the module's
// library. The kit's components, the game screen and the board's pieces
// are the classes of the library's symbols.
#include "game_interface.hpp"
#include "pieces.hpp"

#include "studio/build.hpp"
#include "studio/caption.hpp"
#include "studio/picker.hpp"
#include "studio/shell.hpp"

#include "qfgameapi/QFGameAPI.hpp"

#include "qf/module.hpp"
#include "qf/random.hpp"
#include "qf/sound.hpp"
#include "qf/symbol_library.hpp"

#include <stdexcept>

namespace {

void registerClasses(const std::shared_ptr<qf::SymbolLibrary>& library) {
  using namespace QF_STUDIO_NS;
  library->registerClass("Shell",
                         [](const qf::Symbol& s) { return std::make_shared<StudioShell>(Build::mahjong(), s); });
  library->registerClass<LogoMc>("Logo");
  library->registerClass<ChooseMc>("LanguagePicker");
  library->registerClass<SaveDialog>("SaveDialog");
  library->registerClass<mahjong_game::TileView>("Card");
  library->registerClass<mahjong_game::Burst>("Bobm");
  library->registerClass<mahjong_game::ShufflingOverlay>("Shuffling");
  std::weak_ptr<const qf::SymbolLibrary> weak = library;
  library->registerClass("GameInterface", [weak](const qf::Symbol& s) {
    auto lib = weak.lock();
    if (!lib) throw std::runtime_error("mahjong: the game screen outlived its library");
    return std::make_shared<mahjong_game::GameInterface>(s, lib, qf::Random::global());
  });
  for (const auto& name : library->names())
    if (name.rfind(Caption::SYMBOL_PREFIX, 0) == 0) library->registerClass<Caption>(name);
}

} // namespace

QF_MODULE_ENTRY {
  exports.frameRate = 30;
  exports.width = 1024;
  exports.height = 600;
  exports.createRoot = [](const qf::ModuleContext& ctx) {
    for (const auto& name : ctx.library->mediaNames())
      if (auto bytes = ctx.library->media(name)) qf::Sound::registerBytes(name, *bytes);
    registerClasses(ctx.library);
    QF_STUDIO_NS::ChooseMc::library = ctx.library;
    return ctx.library->requireAs<QF_STUDIO_NS::StudioShell>(ctx.library->rootSymbol());
  };
  QF_HOSTAPI_NS::registerApiClass(exports.classes);
}

// The studio demo module's entry point: the mahjong build's shell on the
// demo's library. The kit's components and the stand-in game screen are the
// classes of the library's symbols; the screens, their pieces and the art
// are all in the library.
#include "studio/caption.hpp"
#include "demo_game.hpp"

#include "studio/build.hpp"
#include "studio/picker.hpp"
#include "studio/shell.hpp"

#include "qfgameapi/QFGameAPI.hpp"

#include "qf/module.hpp"
#include "qf/sound.hpp"
#include "qf/symbol_library.hpp"

#include <stdexcept>

namespace {

void registerClasses(const std::shared_ptr<qf::SymbolLibrary>& library) {
  using namespace studiodemo;
  library->registerClass("Shell",
                         [](const qf::Symbol& s) { return std::make_shared<StudioShell>(Build::mahjong(), s); });
  library->registerClass<LogoMc>("Logo");
  library->registerClass<ChooseMc>("LanguagePicker");
  library->registerClass<SaveDialog>("SaveDialog");
  std::weak_ptr<const qf::SymbolLibrary> weak = library;
  library->registerClass("GameInterface", [weak](const qf::Symbol& s) {
    auto lib = weak.lock();
    if (!lib) throw std::runtime_error("studio demo: the game screen outlived its library");
    return std::make_shared<DemoGame>(s, *lib);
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
    studiodemo::ChooseMc::library = ctx.library;
    return ctx.library->requireAs<studiodemo::StudioShell>(ctx.library->rootSymbol());
  };
  QF_HOSTAPI_NS::registerApiClass(exports.classes);
}

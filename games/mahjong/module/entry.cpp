// The mahjong module's entry point: the studio shell on the module's
// library. The kit's components, the game screen and the board's pieces
// are the classes of the library's symbols.
#include "classes.hpp"

#include "studio/shell.hpp"

#include "qfgameapi/QFGameAPI.hpp"

#include "qf/module.hpp"
#include "qf/random.hpp"
#include "qf/sound.hpp"
#include "qf/symbol_library.hpp"

QF_MODULE_ENTRY {
  exports.frameRate = 30;
  exports.width = 1024;
  exports.height = 600;
  exports.createRoot = [](const qf::ModuleContext& ctx) {
    for (const auto& name : ctx.library->mediaNames())
      if (auto bytes = ctx.library->media(name)) qf::Sound::registerBytes(name, *bytes);
    mahjong_game::registerClasses(ctx.library, qf::Random::global());
    return ctx.library->requireAs<QF_STUDIO_NS::StudioShell>(ctx.library->rootSymbol());
  };
  QF_HOSTAPI_NS::registerApiClass(exports.classes);
}

// The word game module's entry point: its frame rate and size, its embedded
// library with the classes of its screens, its document object (the
// library's root symbol) and the host API class.
#include "main_shell.hpp"
#include "symbols.hpp"

#include "qfgameapi/QFGameAPI.hpp"

#include "qf/module.hpp"
#include "qf/symbol_library.hpp"

QF_MODULE_ENTRY {
  exports.frameRate = wordgame::main::RUNNING_FPS;
  exports.width = 1024;
  exports.height = 600;
  exports.createRoot = [](const qf::ModuleContext& ctx) {
    wordgame::registerSymbols(ctx.library);
    return ctx.library->requireAs<wordgame::main>(ctx.library->rootSymbol());
  };
  QF_HOSTAPI_NS::registerApiClass(exports.classes);
}

// The piece puzzle module's entry point: its frame rate and size, its
// embedded library and the classes of its symbols, its top-level object
// and the host API class.
#include "main_shell.hpp"
#include "symbols.hpp"

#include "qfgameapi/QFGameAPI.hpp"

#include "qf/module.hpp"

QF_MODULE_ENTRY {
  exports.frameRate = piecepuzzle::main::RUNNING_FPS;
  exports.width = 1024;
  exports.height = 600;
  exports.createRoot = [](const qf::ModuleContext& ctx) {
    piecepuzzle::registerSymbols(ctx.library);
    return piecepuzzle::makeRoot(*ctx.library);
  };
  QF_HOSTAPI_NS::registerApiClass(exports.classes);
}

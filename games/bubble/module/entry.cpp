// The bubble shooter module's entry point: its frame rate and size, its
// embedded library and the classes its screens are bound by, its root
// object (the library's root symbol) and the host API class.
#include "symbols.hpp"

#include "qfgameapi/QFGameAPI.hpp"

#include "qf/module.hpp"
#include "qf/symbol_library.hpp"

QF_MODULE_ENTRY {
  exports.frameRate = 30;
  exports.width = 1024;
  exports.height = 600;
  exports.createRoot = [](const qf::ModuleContext& ctx) {
    bubble::registerSymbols(ctx.library);
    return ctx.library->requireAs<qf::DisplayObject>(ctx.library->rootSymbol());
  };
  QF_HOSTAPI_NS::registerApiClass(exports.classes);
}

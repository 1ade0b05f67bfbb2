// The bubble shooter module's entry point: its frame rate and size, its
// embedded library and the symbols it makes by name, its root object and
// the host API class.
#include "art/symbols.hpp"
#include "main_shell.hpp"

#include "qfgameapi/QFGameAPI.hpp"

#include "qf/module.hpp"

QF_MODULE_ENTRY {
  exports.frameRate = 30;
  exports.width = 1024;
  exports.height = 600;
  exports.createRoot = [](const qf::ModuleContext& ctx) {
    bubble::art::registerSymbols(*ctx.library);
    return std::make_shared<bubble::Main>(ctx.library);
  };
  QF_HOSTAPI_NS::registerApiClass(exports.classes);
}

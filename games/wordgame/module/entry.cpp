// The word game module's entry point: its frame rate and size, its embedded
// library and the symbols it makes by name, its document object and the host
// API class.
#include "main_shell.hpp"
#include "symbols.hpp"

#include "qfgameapi/QFGameAPI.hpp"

#include "qf/module.hpp"

QF_MODULE_ENTRY {
  exports.frameRate = wordgame::main::RUNNING_FPS;
  exports.width = 1024;
  exports.height = 600;
  exports.createRoot = [](const qf::ModuleContext& ctx) {
    wordgame::registerSymbols(*ctx.library);
    return std::make_shared<wordgame::main>(ctx.library);
  };
  QF_HOSTAPI_NS::registerApiClass(exports.classes);
}

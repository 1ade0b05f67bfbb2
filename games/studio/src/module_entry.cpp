/*
 * Fills in a module's exports: frame rate, size, the API class and a function that registers
 * sounds and classes and then makes the root shell.
 */
#include "studio/module_entry.hpp"
#include "studio/shell.hpp"

#include "qfgameapi/QFGameAPI.hpp"

#include "qf/sound.hpp"
#include "qf/symbol_library.hpp"

namespace QF_STUDIO_NS {

void exportStudioModule(qf::ModuleExports& exports, ClassRegistration registerClasses, std::string notASound) {
  exports.frameRate = 30;
  exports.width = 1024;
  exports.height = 600;
  exports.createRoot = [registerClasses = std::move(registerClasses),
                        notASound = std::move(notASound)](const qf::ModuleContext& ctx) {
    for (const auto& name : ctx.library->mediaNames())
      if (name != notASound)
        if (auto bytes = ctx.library->media(name)) qf::Sound::registerBytes(name, *bytes);
    // Classes go in before the root symbol is made, because requireAs needs the root to come out
    // as a StudioShell.
    registerClasses(ctx.library);
    return ctx.library->requireAs<StudioShell>(ctx.library->rootSymbol());
  };
  QF_HOSTAPI_NS::registerApiClass(exports.classes);
}

} // namespace QF_STUDIO_NS

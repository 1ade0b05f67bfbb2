// The studio demo module's entry point: the mahjong build's shell on the
// demo's artwork, the picker's box symbol and the host API class.
#include "screens.hpp"

#include "studio/build.hpp"
#include "studio/picker.hpp"
#include "studio/shell.hpp"

#include "qfgameapi/QFGameAPI.hpp"

#include "qf/module.hpp"
#include "qf/sound.hpp"
#include "qf/symbol_library.hpp"

QF_MODULE_ENTRY {
  exports.frameRate = 30;
  exports.width = 1024;
  exports.height = 600;
  exports.createRoot = [](const qf::ModuleContext& ctx) {
    for (const auto& name : ctx.library->mediaNames())
      if (auto bytes = ctx.library->media(name)) qf::Sound::registerBytes(name, *bytes);
    ctx.library->registerClass(studiodemo::ChooseMc::BOX_SYMBOL,
                               [](const qf::Symbol&) { return studiodemo::makeBox(); });
    studiodemo::ChooseMc::library = ctx.library;
    return std::make_shared<studiodemo::StudioShell>(studiodemo::Build::mahjong(), studiodemo::shellTimeline());
  };
  QF_HOSTAPI_NS::registerApiClass(exports.classes);
}

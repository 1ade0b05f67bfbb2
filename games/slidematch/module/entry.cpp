// The slide-match module's entry point: the studio shell of the slide-match
// build on the module's library. The kit's components, the game screen and
// the tiles are the classes of the library's symbols; every screen, piece
// and picture is in the library.
#include "main_screen.hpp"
#include "tile_view.hpp"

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

namespace studio = QF_STUDIO_NS;

void registerClasses(const std::shared_ptr<qf::SymbolLibrary>& library) {
  library->registerClass("Shell", [](const qf::Symbol& s) {
    return std::make_shared<studio::StudioShell>(studio::Build::slideMatch(), s);
  });
  library->registerClass<studio::LogoMc>("Logo");
  library->registerClass<studio::ChooseMc>("LanguagePicker");
  library->registerClass<studio::SaveDialog>("SaveDialog");
  library->registerClass<slidematch::TileView>("Cards");
  library->registerClass<slidematch::VanishClip>("Vanish");
  std::weak_ptr<const qf::SymbolLibrary> weak = library;
  library->registerClass("Main", [weak](const qf::Symbol& s) {
    auto lib = weak.lock();
    if (!lib) throw std::runtime_error("slide-match: the game screen outlived its library");
    return std::make_shared<slidematch::Main>(s, *lib, qf::Random::global());
  });
  for (const auto& name : library->names())
    if (name.rfind(studio::Caption::SYMBOL_PREFIX, 0) == 0) library->registerClass<studio::Caption>(name);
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
    studio::ChooseMc::library = ctx.library;
    return ctx.library->requireAs<studio::StudioShell>(ctx.library->rootSymbol());
  };
  QF_HOSTAPI_NS::registerApiClass(exports.classes);
}

// The tri-peaks module's entry point: the studio shell of the tri-peaks
// build on the module's library. The kit's components, the game screen, the
// card and the captions are the classes of the library's symbols; the
// screens, their pieces and the art are all in the library.
#include "captions.hpp"
#include "card_clip.hpp"
#include "peaks_screen.hpp"

#include "studio/build.hpp"
#include "studio/my_text.hpp"
#include "studio/shell.hpp"

#include "qfgameapi/QFGameAPI.hpp"

#include "qf/module.hpp"
#include "qf/sound.hpp"
#include "qf/symbol_library.hpp"

#include <stdexcept>

namespace {

constexpr const char* CAPTION_SHEET = "captions";

void registerClasses(const std::shared_ptr<qf::SymbolLibrary>& library) {
  using namespace tripeaks_studio;
  library->registerClass("Shell",
                         [](const qf::Symbol& s) { return std::make_shared<StudioShell>(Build::triPeaks(), s); });
  library->registerClass<SaveDialog>("SaveDialog");
  library->registerClass("MyText",
                         [](const qf::Symbol& s) { return std::make_shared<MyText>(s, MyText::Placeholder{}); });
  library->registerClass<CardClip>("Card");
  std::weak_ptr<const qf::SymbolLibrary> weak = library;
  library->registerClass("GameInterface", [weak](const qf::Symbol& s) {
    auto lib = weak.lock();
    if (!lib) throw std::runtime_error("tri-peaks: the game screen outlived its library");
    return std::make_shared<PeaksScreen>(s, *lib);
  });
  auto bytes = library->media(CAPTION_SHEET);
  if (!bytes) throw std::runtime_error("tri-peaks: the library has no caption sheet \"captions\"");
  auto sheet = std::make_shared<const CaptionSheet>(
      std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), startLanguage());
  for (const auto& name : library->names())
    if (name.rfind(Caption::SYMBOL_PREFIX, 0) == 0)
      library->registerClass(name, [sheet](const qf::Symbol& s) { return std::make_shared<Caption>(s, sheet); });
}

} // namespace

QF_MODULE_ENTRY {
  exports.frameRate = 30;
  exports.width = 1024;
  exports.height = 600;
  exports.createRoot = [](const qf::ModuleContext& ctx) {
    for (const auto& name : ctx.library->mediaNames())
      if (name != CAPTION_SHEET)
        if (auto bytes = ctx.library->media(name)) qf::Sound::registerBytes(name, *bytes);
    registerClasses(ctx.library);
    return ctx.library->requireAs<tripeaks_studio::StudioShell>(ctx.library->rootSymbol());
  };
  QF_HOSTAPI_NS::registerApiClass(exports.classes);
}

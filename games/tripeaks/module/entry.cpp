// The tri-peaks module's entry point: the studio shell of the tri-peaks
// build on the module's library. The kit's components, the game screen, the
// card and the captions are the classes of the library's symbols; the
// screens, their pieces and the art are all in the library.
#include "captions.hpp"
#include "card_clip.hpp"
#include "peaks_screen.hpp"

#include "studio/module_classes.hpp"
#include "studio/module_entry.hpp"
#include "studio/my_text.hpp"

#include "qf/symbol_library.hpp"

#include <stdexcept>

namespace {

constexpr const char* CAPTION_SHEET = "captions";

void registerClasses(const std::shared_ptr<qf::SymbolLibrary>& library) {
  using namespace tripeaks_studio;
  registerShellClasses(library, Build::triPeaks());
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

QF_MODULE_ENTRY { tripeaks_studio::exportStudioModule(exports, registerClasses, CAPTION_SHEET); }

/*
 * Binds symbol names of the library to the classes that carry their code, so that creating such a
 * symbol yields an object of that class.
 */
#include "symbols.hpp"

#include "field_page.hpp"
#include "main_shell.hpp"
#include "pages.hpp"
#include "wrappers.hpp"

#include "qf/symbol_library.hpp"

namespace bubble {

void registerSymbols(const std::shared_ptr<qf::SymbolLibrary>& library) {
  // The root keeps the library alive; the library's factory must not keep it.
  library->registerClass("Main", [weak = std::weak_ptr(library)](const qf::Symbol& symbol) {
    return std::make_shared<Main>(symbol, weak.lock());
  });
  library->registerClass<Title>("Title");
  // Two symbols share one class; the captured flag tells the page which mode its continue button
  // starts.
  for (bool arcade : {false, true})
    library->registerClass(arcade ? "InstructionsArcade" : "InstructionsClassic", [arcade](const qf::Symbol& symbol) {
      return std::make_shared<Instructions>(symbol, arcade);
    });
  library->registerClass<Game>("FieldPage");
  library->registerClass<Message>("Message");
}

} // namespace bubble

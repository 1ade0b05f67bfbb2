/*
 * Ties library symbols to their classes, with Caption for each name that starts with its prefix.
 */
#include "studio/module_classes.hpp"
#include "studio/caption.hpp"
#include "studio/picker.hpp"

#include "qf/symbol_library.hpp"

namespace QF_STUDIO_NS {

void registerStudioClasses(const std::shared_ptr<qf::SymbolLibrary>& library, const Build& build) {
  registerShellClasses(library, build);
  library->registerClass<LogoMc>("Logo");
  library->registerClass<ChooseMc>("LanguagePicker");
  // The picker makes its language boxes from this library and holds it weakly.
  ChooseMc::library = library;
  for (const auto& name : library->names())
    if (name.rfind(Caption::SYMBOL_PREFIX, 0) == 0) library->registerClass<Caption>(name);
}

} // namespace QF_STUDIO_NS

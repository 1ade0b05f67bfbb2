// Apart from module_classes.cpp: a module with captions of its own (tri-peaks)
// links this file only, never the kit's Caption of the same name.
#include "studio/module_classes.hpp"
#include "studio/shell.hpp"

#include "qf/symbol_library.hpp"

namespace QF_STUDIO_NS {

void registerShellClasses(const std::shared_ptr<qf::SymbolLibrary>& library, const Build& build) {
  library->registerClass("Shell", [&build](const qf::Symbol& s) { return std::make_shared<StudioShell>(build, s); });
  library->registerClass<SaveDialog>("SaveDialog");
}

} // namespace QF_STUDIO_NS

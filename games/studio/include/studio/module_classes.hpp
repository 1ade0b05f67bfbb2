#pragma once
// The kit's classes of a studio module's library, registered alike by every
// module; each module then registers only its own screens and pieces.
#include "studio/build.hpp"

#include <memory>

namespace qf {
class SymbolLibrary;
}

namespace QF_STUDIO_NS {

// "Shell" (the shell of `build`) and "SaveDialog": what every studio module's library has.
void registerShellClasses(const std::shared_ptr<qf::SymbolLibrary>& library, const Build& build);

// The shell's classes, and those of a module that reads the kit's text table:
// "Logo", "LanguagePicker" (pointed at `library` for its language boxes) and
// every "Caption.*" symbol.
void registerStudioClasses(const std::shared_ptr<qf::SymbolLibrary>& library, const Build& build);

} // namespace QF_STUDIO_NS

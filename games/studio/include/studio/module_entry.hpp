#pragma once
// The exports every studio module gives the loader: 30 frames a second on
// 1024 by 600, the host API class, and a root that is the studio shell of the
// library's root symbol, made once the library's sounds and classes are in.
#include "qf/module.hpp"

#include <functional>
#include <memory>
#include <string>

namespace QF_STUDIO_NS {

using ClassRegistration = std::function<void(const std::shared_ptr<qf::SymbolLibrary>&)>;

// Every medium of the library but `notASound` (none when empty) becomes a
// sound of its name before `registerClasses` gives the library its classes.
void exportStudioModule(qf::ModuleExports& exports, ClassRegistration registerClasses,
                        std::string notASound = {});

} // namespace QF_STUDIO_NS

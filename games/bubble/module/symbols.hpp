#pragma once
// The classes the screens of the library are bound by, registered under
// their symbols' names.
#include <memory>

namespace qf {
class SymbolLibrary;
}

namespace bubble {

void registerSymbols(const std::shared_ptr<qf::SymbolLibrary>& library);

} // namespace bubble

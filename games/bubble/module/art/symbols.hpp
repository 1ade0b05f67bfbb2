#pragma once
// The symbols the game makes by name, registered in the module's library.
namespace qf {
class SymbolLibrary;
}

namespace bubble::art {

void registerSymbols(qf::SymbolLibrary& library);

} // namespace bubble::art

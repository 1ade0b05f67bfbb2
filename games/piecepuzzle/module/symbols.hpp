#pragma once
// The classes of the library's symbols the game binds by name: the
// top-level object, the cell, the two piece clips and the bonus popup.
#include <memory>

namespace qf {
class SymbolLibrary;
class DisplayObject;
} // namespace qf

namespace piecepuzzle {

void registerSymbols(const std::shared_ptr<qf::SymbolLibrary>& library);

// The top-level object, made from its symbol.
std::shared_ptr<qf::DisplayObject> makeRoot(const qf::SymbolLibrary& library);

} // namespace piecepuzzle

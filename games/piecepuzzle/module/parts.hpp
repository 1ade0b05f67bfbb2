#pragma once
// The library's symbols the code makes by name, and the parts of a screen
// it binds: both fail with the missing part's name, so art that lost a
// part stops at once instead of showing a screen without it.
#include "qf/display.hpp"

#include <memory>
#include <stdexcept>
#include <string>

namespace qf {
class SymbolLibrary;
}

namespace piecepuzzle {

// A new instance of the symbol; throws std::logic_error when the library has none.
qf::DisplayObject::Ptr makePart(const qf::SymbolLibrary& library, const std::string& symbol);
template <class T> std::shared_ptr<T> makePartAs(const qf::SymbolLibrary& library, const std::string& symbol) {
  auto part = std::dynamic_pointer_cast<T>(makePart(library, symbol));
  if (!part) throw std::logic_error("the library's symbol \"" + symbol + "\" is not of the class its code makes");
  return part;
}

// A part that shows and takes no pointer, so clicks reach what lies below it.
void letPointerThrough(qf::InteractiveObject& part);

} // namespace piecepuzzle

#include "parts.hpp"

#include "qf/symbol_library.hpp"

#include <stdexcept>

namespace piecepuzzle {

qf::DisplayObject::Ptr makePart(const qf::SymbolLibrary& library, const std::string& symbol) {
  if (auto part = library.create(symbol)) return part;
  throw std::logic_error("the library has no symbol \"" + symbol + "\"");
}

void letPointerThrough(qf::InteractiveObject& part) {
  part.mouseEnabled = false;
  if (auto* container = dynamic_cast<qf::DisplayObjectContainer*>(&part)) container->mouseChildren = false;
}

} // namespace piecepuzzle

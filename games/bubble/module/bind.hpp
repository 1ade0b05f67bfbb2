#pragma once
// Making the symbols the game creates by name: a library that lacks one, or
// makes it of another class, is a fault of the build, reported as the
// module's error with the symbol's name. Named children are bound with
// requireChild, which names the missing part the same way.
#include "qf/symbol_library.hpp"

#include <memory>
#include <stdexcept>
#include <string>

namespace bubble {

template <class T> std::shared_ptr<T> createSymbol(const qf::SymbolLibrary& library, const std::string& name) {
  if (auto made = library.createAs<T>(name)) return made;
  throw std::logic_error("the library makes no \"" + name + "\" of the class the game uses");
}

} // namespace bubble

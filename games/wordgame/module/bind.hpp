#pragma once
// Finding the named children of artwork and making the symbols the game
// creates by name; artwork that lacks one is a fault of the build, reported
// as the module's error.
#include "qf/display.hpp"
#include "qf/symbol_library.hpp"

#include <memory>
#include <stdexcept>
#include <string>

namespace wordgame {

template <class T> std::shared_ptr<T> bindChild(const qf::DisplayObjectContainer& parent, const std::string& name) {
  return parent.requireChild<T>(name);
}

template <class T> std::shared_ptr<T> createSymbol(const qf::SymbolLibrary& library, const std::string& name) {
  if (auto made = library.createAs<T>(name)) return made;
  throw std::logic_error("the library makes no " + name + " of the class the game uses");
}

} // namespace wordgame

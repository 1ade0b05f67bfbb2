#pragma once
// Finding the named children of artwork; artwork that lacks one is a fault
// of the build, reported as the module's error.
#include "qf/display.hpp"

#include <memory>
#include <stdexcept>
#include <string>

namespace wordgame {

template <class T> std::shared_ptr<T> bindChild(const qf::DisplayObjectContainer& parent, const std::string& name) {
  auto found = parent.child<T>(name);
  if (!found) throw std::logic_error("the artwork has no " + name + " in " + parent.name);
  return found;
}

} // namespace wordgame

/*
 * Makes a display part, and a container's children with it, ignore the pointer.
 */
#include "parts.hpp"

namespace piecepuzzle {

void letPointerThrough(qf::InteractiveObject& part) {
  part.mouseEnabled = false;
  if (auto* container = dynamic_cast<qf::DisplayObjectContainer*>(&part)) container->mouseChildren = false;
}

} // namespace piecepuzzle

#pragma once
// A menu button of the services: a picture on a raised badge lit from above
// with a soft shadow under it, drawn once into a bitmap shown smoothed.
#include "qf/display.hpp"
#include "qf/graphics.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace services {

struct BadgeLook {
  int width, height;   // of the button's picture
  double top;          // of the badge, which stands 4 in from the left
  double badgeWidth, badgeHeight, corner;
  std::uint32_t light, deep; // the badge's colour at its top and its bottom
  double sheen;        // how bright the gloss on its upper part is, 0..1
};

// The button named `name`: the badge of `look` with `picture` drawn over it.
std::shared_ptr<qf::Sprite> makeBadgeButton(const std::string& name, const BadgeLook& look,
                                            const std::function<void(qf::Graphics&)>& picture);

} // namespace services

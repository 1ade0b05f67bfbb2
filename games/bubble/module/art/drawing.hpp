#pragma once
// Drawing helpers of the bubble shooter's art: gradients, soft shadows,
// glossy panels, text labels and the raised buttons.
#include "game_drawing/drawing.hpp"

#include <cstdint>
#include <memory>
#include <string>

namespace bubble::art {

using game_drawing::centredLabel;
using game_drawing::label;
using game_drawing::shade;
using game_drawing::textOutline;
using game_drawing::TextStyle;
using qf::verticalGradient;
// The sea's light is softer than the shared default, its shadows deeper.
inline qf::Gradient litSphere(std::uint32_t light, std::uint32_t base, std::uint32_t dark, double x, double y,
                              double w, double h) {
  return game_drawing::litSphere(light, base, dark, x, y, w, h, 140);
}
inline void softShadow(qf::Graphics& g, double x, double y, double w, double h, double radius,
                       double strength = 0.3) {
  game_drawing::softShadow(g, x, y, w, h, radius, strength, {1.8, 4});
}
// A cream card with a coloured rim and a shadow.
void card(qf::Graphics& g, double x, double y, double w, double h, std::uint32_t rim = 0x2F6FA8);
// The night sea: a vertical gradient with faint rising bubbles.
void seaBackground(qf::Graphics& g, double w, double h, std::uint32_t seed);

// A raised pill button with over and pressed looks; it takes the pointer as
// a whole and its label never does.
class Button : public qf::Sprite {
public:
  Button(const std::string& text, double width, double height, std::uint32_t color, double fontSize = 22);
  const char* className() const override { return "BubbleButton"; }

private:
  enum class Look { Up, Over, Down };
  void show(Look look);
  double width_, height_;
  std::uint32_t color_;
  std::shared_ptr<qf::Sprite> face_;
  bool hovered_ = false;
};

std::shared_ptr<Button> placedButton(const char* name, const std::string& text, double x, double y, double w, double h,
                                     std::uint32_t color, double fontSize = 22);

} // namespace bubble::art

#pragma once
// Drawing helpers of the bubble shooter's art: gradients, soft shadows,
// glossy panels, text labels and the raised buttons.
#include "qf/display.hpp"
#include "qf/graphics.hpp"
#include "qf/text.hpp"

#include <cstdint>
#include <memory>
#include <string>

namespace bubble::art {

// `rgb` moved towards white (amount > 0) or black (amount < 0).
std::uint32_t shade(std::uint32_t rgb, double amount);
qf::Gradient vertical(std::uint32_t top, std::uint32_t bottom, double x, double y, double w, double h,
                      double topAlpha = 1, double bottomAlpha = 1);
// A radial gradient lit from the upper left of the box.
qf::Gradient litSphere(std::uint32_t light, std::uint32_t base, std::uint32_t dark, double x, double y, double w,
                       double h);
void softShadow(qf::Graphics& g, double x, double y, double w, double h, double radius, double strength = 0.3);
// A cream card with a coloured rim and a shadow.
void card(qf::Graphics& g, double x, double y, double w, double h, std::uint32_t rim = 0x2F6FA8);
// The night sea: a vertical gradient with faint rising bubbles.
void seaBackground(qf::Graphics& g, double w, double h, std::uint32_t seed);

struct TextStyle {
  const char* font;
  double size;
  std::uint32_t color;
  bool bold = true;
  qf::TextAlign align = qf::TextAlign::Center;
};
std::shared_ptr<qf::TextField> label(const std::string& text, const TextStyle& style, double x, double y, double w,
                                     double h, bool multiline = false);
std::shared_ptr<qf::TextField> centredLabel(const std::string& text, const TextStyle& style, double x, double y,
                                            double w, double h);
std::shared_ptr<qf::Filter> textOutline(std::uint32_t color = 0x000000, double alpha = 0.55);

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

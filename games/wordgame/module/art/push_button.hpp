#pragma once
// A raised button with up, over, pressed and disabled looks. It takes the
// pointer as a whole; clicks reach its listeners only while it is enabled.
#include "qf/display.hpp"
#include "qf/graphics.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace wordgame::art {

class PushButton : public qf::Sprite {
public:
  // Draws an icon centred on (0, 0) in the given colour.
  using Icon = std::function<void(qf::Graphics&, std::uint32_t color)>;
  struct Style {
    double width, height;
    std::uint32_t color;
    double radius = 14;
    double fontSize = 20;
  };
  PushButton(const std::string& text, const Style& style);
  PushButton(const Icon& drawIcon, const Style& style);
  const char* className() const override { return "PushButton"; }

  void setEnabled(bool on);

private:
  enum class Look { Up, Over, Down };
  void build();
  void show(Look look);

  Style style_;
  std::shared_ptr<qf::Sprite> face_;
  bool hovered_ = false;
};

// A text button bound by `name`, its top-left corner at (x, y).
std::shared_ptr<PushButton> placedButton(const char* name, const std::string& text, const PushButton::Style& style,
                                         double x, double y);

} // namespace wordgame::art

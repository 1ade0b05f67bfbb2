#pragma once
// The demo's look: a jade-and-lacquer palette, gradient panels, raised
// buttons with a localised caption, two-frame toggles, and the frames the
// kit's components are drawn on.
#include "studio/my_text.hpp"

#include "game_drawing/drawing.hpp"

#include "qf/display.hpp"
#include "qf/graphics.hpp"
#include "qf/movie_clip.hpp"
#include "qf/text.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace studiodemo::art {

namespace palette {
inline constexpr std::uint32_t NIGHT = 0x0C2F36, TEAL = 0x17606A, JADE = 0x2F9C74, GOLD = 0xE7B24A,
                               IVORY = 0xF7EDD6, LACQUER = 0xB23A30, INK = 0x1B2529, SKY = 0x3B7FB8;
}

using game_drawing::shade;
// A top-to-bottom gradient over the box from y down h, as wide as it is tall.
qf::Gradient vertical(std::uint32_t top, std::uint32_t bottom, double y, double h, double topAlpha = 1,
                      double bottomAlpha = 1);
// A rounded panel with a soft shadow, a gradient face, a rim and a highlight.
void panel(qf::Graphics& g, double x, double y, double w, double h, double radius, std::uint32_t color);
// The backdrop of every screen: a deep gradient with a faint lattice.
std::shared_ptr<qf::Shape> backdrop();

// A text field that takes no pointer, for numbers and names.
std::shared_ptr<qf::TextField> valueField(const std::string& name, double x, double y, double w, double h,
                                          double size, std::uint32_t color, qf::TextAlign align = qf::TextAlign::Center);
// A localised caption: a MyText of `key` in a box.
std::shared_ptr<studiodemo::MyText> caption(const std::string& key, double x, double y, double w, double h,
                                            double size, std::uint32_t color, bool multiline = false,
                                            const std::string& vAlign = "middle");

// A raised button named `name`, its caption the table key `key` (or an icon).
class Button : public qf::Sprite {
public:
  using Icon = std::function<void(qf::Graphics&)>;
  Button(const std::string& name, const std::string& key, double w, double h, std::uint32_t color,
         double textSize = 24);
  Button(const std::string& name, const Icon& icon, double w, double h, std::uint32_t color);
  const char* className() const override { return "Button"; }

private:
  void build();
  void look(bool over, bool down);
  double w_, h_;
  std::uint32_t color_;
  std::shared_ptr<qf::Sprite> face_;
  bool over_ = false;
};

std::shared_ptr<Button> placed(std::shared_ptr<Button> b, double x, double y);

// A toggle of two frames: 1 the icon lit, 2 the icon struck through.
std::shared_ptr<qf::MovieClip> toggle(const std::string& name, bool music, double x, double y);

// A timeline of one frame from its children, made afresh for each instance.
using Maker = std::function<qf::DisplayObject::Ptr()>;
struct Part {
  std::string name;
  Maker make;
};
std::shared_ptr<const qf::Timeline> oneFrame(const std::vector<Part>& parts);
// A timeline child, made when its frame comes, standing where its maker put it.
qf::Placement placement(int depth, int from, int to, const std::string& name, Maker make);

} // namespace studiodemo::art

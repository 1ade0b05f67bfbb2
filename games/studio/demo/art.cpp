/*
 * Draws the demo's panels, buttons, toggles and text fields in code, stacking fills from back to
 * front so that later ones cover earlier ones. A button keeps its fixed shadow and edge on itself
 * and its changing face on a child sprite, which is redrawn on pointer events. Toggles and
 * one-frame timelines store maker functions instead of finished objects, so each child is built
 * when the timeline asks for it.
 */
#include "art.hpp"

#include "qf/filters.hpp"
#include "qf/input_events.hpp"

#include <algorithm>
#include <cmath>

namespace studiodemo::art {

using namespace palette;

qf::Gradient vertical(std::uint32_t top, std::uint32_t bottom, double y, double h, double topAlpha, double bottomAlpha) {
  return qf::verticalGradient(top, bottom, 0, y, h, h, topAlpha, bottomAlpha);
}

void panel(qf::Graphics& g, double x, double y, double w, double h, double radius, std::uint32_t color) {
  // The shadow is four faint rectangles, largest first. Layer i reaches i further left and right,
  // and down to y + h + 6 + 3i, so the outermost ends 18 below the panel. Where all four overlap
  // the black adds up to 1 - 0.94^4, about 0.22, and it fades outwards.
  for (int i = 4; i >= 1; --i) {
    g.beginFill(0x000000, 0.06);
    g.drawRoundRect(x - i, y + 6 - i + 2 * i, w + 2 * i, h + 2 * i, (radius + i) * 2);
    g.endFill();
  }
  // Drawn before the face and 4 lower, so only its bottom edge stays visible and reads as
  // thickness.
  g.beginFill(shade(color, -0.45));
  g.drawRoundRect(x, y + 4, w, h, radius * 2);
  g.endFill();
  g.beginGradientFill(vertical(shade(color, 0.18), shade(color, -0.12), y, h));
  g.drawRoundRect(x, y, w, h, radius * 2);
  g.endFill();
  // The highlight takes 42% of the height but at most 44: a panel 40 high gets 16.8, one 260 high
  // gets 44. The floor of 2 below keeps its corner size positive when the radius is small.
  double shine = std::min(h * 0.42, 44.0);
  g.beginGradientFill(vertical(0xFFFFFF, 0xFFFFFF, y, shine, 0.3, 0.0));
  g.drawRoundRect(x + 4, y + 3, w - 8, shine, std::max(2.0, radius * 2 - 6));
  g.endFill();
  g.lineStyle(2, GOLD, 0.8);
  g.drawRoundRect(x + 1, y + 1, w - 2, h - 2, radius * 2 - 2);
  g.lineStyle();
}

std::shared_ptr<qf::Shape> backdrop() {
  auto s = std::make_shared<qf::Shape>();
  auto& g = s->graphics();
  g.beginGradientFill(vertical(TEAL, NIGHT, 0, 600));
  g.drawRect(0, 0, 1024, 600);
  g.endFill();
  // A faint lattice of small diamonds, as carved screens have.
  g.beginFill(0xFFFFFF, 0.035);
  // Rows and columns are 40 apart and odd rows shift by 20, half a step. Row 15 stands at y 600
  // and column 26 at x 1040 or beyond, so the lattice covers the whole 1024 by 600.
  for (int row = 0; row < 16; ++row)
    for (int col = 0; col < 27; ++col) {
      double cx = col * 40 + (row % 2 ? 20 : 0), cy = row * 40;
      g.drawPolygon({{cx, cy - 7}, {cx + 7, cy}, {cx, cy + 7}, {cx - 7, cy}});
    }
  g.endFill();
  g.beginGradientFill(vertical(0x000000, 0x000000, 420, 180, 0, 0.35));
  g.drawRect(0, 420, 1024, 180);
  g.endFill();
  return s;
}

std::shared_ptr<qf::TextField> valueField(const std::string& name, double x, double y, double w, double h,
                                          double size, std::uint32_t color, qf::TextAlign align) {
  auto t = std::make_shared<qf::TextField>();
  t->name = name;
  t->x = x;
  t->y = y;
  t->setWidth(w);
  t->setHeight(h);
  t->selectable = false;
  t->mouseEnabled = false;
  qf::TextFormat f;
  f.font = "LithosPro";
  f.size = size;
  f.color = color;
  f.bold = true;
  f.align = align;
  t->defaultTextFormat = f;
  return t;
}

std::shared_ptr<studiodemo::MyText> caption(const std::string& key, double x, double y, double w, double h,
                                            double size, std::uint32_t color, bool multiline,
                                            const std::string& vAlign) {
  auto t = std::make_shared<studiodemo::MyText>(w, h);
  t->name = "txt_" + key;
  t->x = x;
  t->y = y;
  t->setTextSize(size);
  t->setTextColor(color);
  t->setMultiline(multiline);
  t->setVAlign(vAlign);
  t->setText(key);
  return t;
}

Button::Button(const std::string& name, const std::string& key, double w, double h, std::uint32_t color,
               double textSize)
    : w_(w), h_(h), color_(color) {
  this->name = name;
  // This must come first: it creates face_, which the label is added to. Being on the face, the
  // label sinks with it on a press.
  build();
  auto label = caption(key, 10, 2, w - 20, h - 6, textSize, IVORY);
  label->setUseGlowFilter(true);
  label->setGlowColor(shade(color, -0.6));
  label->setGlowBlur(3);
  label->setGlowStrength(2);
  face_->addChild(label);
}

Button::Button(const std::string& name, const Icon& icon, double w, double h, std::uint32_t color)
    : w_(w), h_(h), color_(color) {
  this->name = name;
  build();
  auto glyph = std::make_shared<qf::Shape>();
  glyph->x = w / 2;
  glyph->y = h / 2;
  icon(glyph->graphics());
  face_->addChild(glyph);
}

void Button::build() {
  buttonMode = true;
  // Makes the button itself, not its face or label, the target of pointer events, so a listener
  // further up can tell buttons apart by name.
  mouseChildren = false;
  face_ = std::make_shared<qf::Sprite>();
  addChild(face_);
  auto& g = graphics();
  g.beginFill(0x000000, 0.25);
  g.drawRoundRect(2, 7, w_, h_, h_ * 0.6);
  g.endFill();
  g.beginFill(shade(color_, -0.45));
  g.drawRoundRect(0, 4, w_, h_, h_ * 0.6);
  g.endFill();
  // The assignment stores the hover state and passes it on at once. Rolling out also draws the
  // face raised, so a press dragged off the button does not leave it down.
  on(qf::MouseEvent::ROLL_OVER, [this](qf::Event&) { look(over_ = true, false); });
  on(qf::MouseEvent::ROLL_OUT, [this](qf::Event&) { look(over_ = false, false); });
  on(qf::MouseEvent::MOUSE_DOWN, [this](qf::Event&) { look(over_, true); });
  on(qf::MouseEvent::MOUSE_UP, [this](qf::Event&) { look(over_, false); });
  look(false, false);
}

// Redraws the whole face from the two flags. A pressed face drops 3 of the 4 units of edge drawn
// below it, so 1 still shows. Without clear() the shapes would pile up with every event; the label
// is a child and is not touched by it.
void Button::look(bool over, bool down) {
  std::uint32_t c = over ? shade(color_, 0.15) : color_;
  face_->y = down ? 3 : 0;
  auto& g = face_->graphics();
  g.clear();
  g.beginGradientFill(vertical(shade(c, 0.25), shade(c, -0.12), 0, h_));
  g.drawRoundRect(0, 0, w_, h_, h_ * 0.6);
  g.endFill();
  g.beginGradientFill(vertical(0xFFFFFF, 0xFFFFFF, 0, h_ * 0.5, down ? 0.15 : 0.4, 0.03));
  g.drawRoundRect(4, 2.5, w_ - 8, h_ * 0.45, h_ * 0.45);
  g.endFill();
  g.lineStyle(1.5, shade(c, -0.35), 0.7);
  g.drawRoundRect(0.75, 0.75, w_ - 1.5, h_ - 1.5, h_ * 0.6);
  g.lineStyle();
}

std::shared_ptr<Button> placed(std::shared_ptr<Button> b, double x, double y) {
  b->x = x;
  b->y = y;
  return b;
}

namespace {

void drawNote(qf::Graphics& g, std::uint32_t color) {
  g.beginFill(color);
  g.drawEllipse(-11, 4, 10, 8);
  g.drawEllipse(3, 1, 10, 8);
  g.drawRect(-3, -11, 2.5, 17);
  g.drawRect(11, -14, 2.5, 17);
  g.drawPolygon({{-3, -11}, {13.5, -14}, {13.5, -9}, {-3, -6}});
  g.endFill();
}

void drawSpeaker(qf::Graphics& g, std::uint32_t color) {
  g.beginFill(color);
  g.drawPolygon({{-12, -5}, {-6, -5}, {1, -12}, {1, 12}, {-6, 5}, {-12, 5}});
  g.endFill();
  g.lineStyle(2.5, color);
  g.moveTo(5, -6);
  g.curveTo(9, 0, 5, 6);
  g.moveTo(8, -10);
  g.curveTo(15, 0, 8, 10);
  g.lineStyle();
}

std::shared_ptr<qf::Sprite> toggleFace(bool music, bool on) {
  auto face = std::make_shared<qf::Sprite>();
  auto& g = face->graphics();
  std::uint32_t base = on ? JADE : 0x6D7478;
  g.beginFill(0x000000, 0.25);
  g.drawCircle(1, 4, 24);
  g.endFill();
  g.beginGradientFill(vertical(shade(base, 0.3), shade(base, -0.2), -24, 48));
  g.drawCircle(0, 0, 24);
  g.endFill();
  g.lineStyle(2, GOLD, 0.9);
  g.drawCircle(0, 0, 23);
  g.lineStyle();
  if (music) drawNote(g, IVORY);
  else drawSpeaker(g, IVORY);
  if (!on) {
    g.lineStyle(4, LACQUER);
    g.moveTo(-14, 14);
    g.lineTo(14, -14);
    g.lineStyle();
  }
  return face;
}

} // namespace

// Both faces sit at depth 1 but on different frames, so just one is present at a time. The maker
// copies its flags, as it runs after the loop has ended.
std::shared_ptr<qf::MovieClip> toggle(const std::string& name, bool music, double x, double y) {
  auto t = std::make_shared<qf::Timeline>();
  t->totalFrames = 2;
  t->stopFrames = {1, 2};
  for (int frame : {1, 2}) {
    qf::Placement p;
    p.depth = 1;
    p.from = p.to = frame;
    p.name = frame == 1 ? "on" : "off";
    p.create = [music, frame] { return toggleFace(music, frame == 1); };
    t->placements.push_back(std::move(p));
  }
  auto clip = std::make_shared<qf::MovieClip>(t);
  clip->name = name;
  clip->x = x;
  clip->y = y;
  return clip;
}

qf::Placement placement(int depth, int from, int to, const std::string& name, Maker make) {
  qf::Placement p;
  p.depth = depth;
  p.from = from;
  p.to = to;
  p.name = name;
  p.keepsMadeState = true;
  p.create = std::move(make);
  return p;
}

std::shared_ptr<const qf::Timeline> oneFrame(const std::vector<Part>& parts) {
  auto t = std::make_shared<qf::Timeline>();
  int depth = 1;
  // Depth follows list order, starting from 1, so a later part stands in front of an earlier one.
  for (const auto& part : parts) t->placements.push_back(placement(depth++, 1, 1, part.name, part.make));
  return t;
}

} // namespace studiodemo::art

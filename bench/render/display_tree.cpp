/*
 * Builds the same benchmark scene as a tree of display objects and moves it from frame to frame.
 * The constructor adds one sprite per group with its shapes inside, then the bitmaps, then the
 * texts, the order in which DirectScene paints them. It also keeps the groups, bitmaps and texts
 * in lists that follow the spec's order, so apply can pair each object with its starting position.
 */
#include "scene.hpp"

#include "qf/graphics.hpp"
#include "qf/text.hpp"

#include <cmath>

namespace bench {
namespace {

std::shared_ptr<qf::Shape> shapeFor(const ShapeSpec& s) {
  auto shape = qf::make<qf::Shape>();
  qf::Graphics& g = shape->graphics();
  if (s.lineWidth > 0) g.lineStyle(s.lineWidth, s.lineColor);
  switch (s.fill) {
  case ShapeSpec::Fill::Solid: g.beginFill(s.color); break;
  case ShapeSpec::Fill::Linear:
    // Stops run from 0 to 255 here, against 0 to 1 in direct_cairo.cpp, and the quarter turn makes
    // the gradient run downwards.
    g.beginGradientFill({qf::GradientType::Linear, {{s.color, 1, 0}, {s.color2, 1, 255}},
                         qf::Graphics::gradientBox(s.size, s.size, M_PI / 2)});
    break;
  case ShapeSpec::Fill::Radial:
    g.beginGradientFill({qf::GradientType::Radial, {{s.color2, 1, 0}, {s.color, 1, 255}},
                         qf::Graphics::gradientBox(s.size, s.size)});
    break;
  }
  switch (s.kind) {
  // The corner value is twice the radius used in direct_cairo.cpp, 20 against 10 for a size of 50,
  // so change both together.
  case ShapeSpec::Kind::RoundRect: g.drawRoundRect(0, 0, s.size, s.size * 0.75, s.size * 0.4); break;
  case ShapeSpec::Kind::Circle: g.drawCircle(s.size / 2, s.size / 2, s.size / 2); break;
  case ShapeSpec::Kind::Star: g.drawPolygon(starPoints(s.size)); break;
  }
  g.endFill();
  shape->x = s.x, shape->y = s.y;
  return shape;
}

} // namespace

TreeScene::TreeScene(const SceneSpec& s) : spec_(s), root_(qf::make<qf::Sprite>()) {
  for (const GroupSpec& g : s.groups) {
    auto group = qf::make<qf::Sprite>();
    group->x = g.x, group->y = g.y;
    for (const ShapeSpec& shape : g.shapes) group->addChild(shapeFor(shape));
    root_->addChild(group);
    groups_.push_back(group);
  }
  for (const BitmapSpec& b : s.bitmaps) {
    // Smoothing is asked for only when the picture is scaled, matching the filter choice in
    // DirectScene::draw.
    auto bitmap = qf::make<qf::Bitmap>(s.pictures[std::size_t(b.picture)], qf::PixelSnapping::Auto, b.scale != 1);
    bitmap->x = b.x, bitmap->y = b.y;
    bitmap->scaleX = bitmap->scaleY = b.scale;
    root_->addChild(bitmap);
    bitmaps_.push_back(bitmap);
  }
  for (const TextSpec& t : s.texts) {
    auto field = qf::make<qf::TextField>();
    field->defaultTextFormat.size = t.size;
    field->defaultTextFormat.color = t.color;
    field->autoSize = qf::AutoSize::Left;
    field->setText(t.text);
    field->x = t.x, field->y = t.y;
    root_->addChild(field);
    texts_.push_back(field);
  }
}

// Positions are computed from the spec, not from the last frame, so shifts do not add up: a group
// at 40 shifted by 0.125 and then 0.25 ends at 40.25.
void TreeScene::apply(const Motion& m) {
  for (std::size_t g = 0; g < groups_.size(); ++g) groups_[g]->x = spec_.groups[g].x + m.shapeShift;
  for (std::size_t b = 0; b < bitmaps_.size(); ++b) bitmaps_[b]->x = spec_.bitmaps[b].x + m.bitmapShift;
  for (std::size_t t = 0; t < texts_.size(); ++t) texts_[t]->setText(textAt(spec_, t, m.textRevision));
}

} // namespace bench

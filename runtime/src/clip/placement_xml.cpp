/*
 * Turns the attributes of placement elements into states, tween flags and filters. A state is
 * built on top of a base state, so an attribute left out keeps the base's value, while filters and
 * tweening fall back to fixed defaults. Numbers are read together with the range they must keep
 * to, and what cannot be accepted is reported through the element.
 */
#include "placement_xml.hpp"

#include "qf/filters.hpp"

#include <array>
#include <cmath>

namespace qf::clip {

const std::vector<const char*> STATE_ATTRIBUTES = {"matrix",   "x",     "y",       "scaleX",        "scaleY",
                                                   "rotation", "alpha", "visible", "colorTransform"};

bool isFilterTag(std::string_view tag) {
  return tag == "blur" || tag == "glow" || tag == "dropShadow" || tag == "colorMatrix";
}

// Call only for tags that isFilterTag accepts: whatever is not one of the first three is read as a
// colorMatrix.
std::shared_ptr<const Filter> readFilter(pugi::xml_node node, const XmlText& text) {
  std::string_view tag = node.name();
  if (tag == "blur") {
    Element e(node, text, {"blurX", "blurY", "quality"});
    return std::make_shared<BlurFilter>(e.number("blurX", 4, 0, 255), e.number("blurY", 4, 0, 255),
                                        e.maybeInteger("quality", 1, 15).value_or(1));
  }
  if (tag == "glow") {
    Element e(node, text, {"color", "alpha", "blurX", "blurY", "strength", "quality", "inner", "knockout"});
    return std::make_shared<GlowFilter>(e.color("color", 0xFF0000), e.number("alpha", 1, 0, 1),
                                        e.number("blurX", 6, 0, 255), e.number("blurY", 6, 0, 255),
                                        e.number("strength", 2, 0, 255), e.maybeInteger("quality", 1, 15).value_or(1),
                                        e.flag("inner", false), e.flag("knockout", false));
  }
  if (tag == "dropShadow") {
    Element e(node, text, {"distance", "angle", "color", "alpha", "blurX", "blurY", "strength", "quality", "inner",
                           "knockout", "hideObject"});
    return std::make_shared<DropShadowFilter>(
        e.number("distance", 4, -1000, 1000), e.number("angle", 45, -360, 360), e.color("color", 0),
        e.number("alpha", 1, 0, 1), e.number("blurX", 4, 0, 255), e.number("blurY", 4, 0, 255),
        e.number("strength", 1, 0, 255), e.maybeInteger("quality", 1, 15).value_or(1), e.flag("inner", false),
        e.flag("knockout", false), e.flag("hideObject", false));
  }
  // colorMatrix
  Element e(node, text, {"values"});
  auto v = e.maybeNumbers("values", 20);
  // Unlike the other filters' attributes this one has no default. The copy below relies on getting
  // no more than 20 numbers, the size of `m`.
  if (!v) e.fail("values is missing");
  std::array<double, 20> m;
  std::copy(v->begin(), v->end(), m.begin());
  return std::make_shared<ColorMatrixFilter>(m);
}

PlacedState readState(const Element& e, PlacedState s) {
  if (auto m = e.maybeNumbers("matrix", 6)) {
    for (const char* part : {"x", "y", "scaleX", "scaleY", "rotation"})
      if (e.has(part)) e.fail(std::string("matrix and ") + part + " cannot both be given");
    // As DisplayObject::setLocalMatrix reads a matrix: skew is not kept.
    double a = (*m)[0], b = (*m)[1], c = (*m)[2], d = (*m)[3];
    s.x = (*m)[4];
    s.y = (*m)[5];
    s.scaleX = std::hypot(a, b);
    // The determinant carries the sign, so a mirrored matrix gives a negative scaleY. For 0 2 -3 0
    // 10 20, scaleX is 2, scaleY is 6 / 2 = 3 and the rotation is 90 degrees. A zero scaleX would
    // divide by zero, hence the other branch.
    s.scaleY = s.scaleX > 0 ? (a * d - b * c) / s.scaleX : std::hypot(c, d);
    s.rotation = std::atan2(b, a) * 180.0 / M_PI;
  }
  // After a matrix these five attributes are known to be absent, so its values serve as the
  // fallbacks.
  s.x = e.number("x", s.x, -MAX_COORDINATE, MAX_COORDINATE);
  s.y = e.number("y", s.y, -MAX_COORDINATE, MAX_COORDINATE);
  s.scaleX = e.number("scaleX", s.scaleX, -1e4, 1e4);
  s.scaleY = e.number("scaleY", s.scaleY, -1e4, 1e4);
  s.rotation = e.number("rotation", s.rotation, -3600, 3600);
  s.alpha = e.number("alpha", s.alpha, 0, 1);
  // Replaces all eight values at once; nothing is combined with the base.
  if (auto ct = e.maybeNumbers("colorTransform", 8))
    s.colorTransform = {(*ct)[0], (*ct)[1], (*ct)[2], (*ct)[3], (*ct)[4], (*ct)[5], (*ct)[6], (*ct)[7]};
  s.visible = e.flag("visible", s.visible);
  return s;
}

// Not inherited from an earlier keyframe: without the attribute there is no tween.
bool readTween(const Element& e) {
  return e.maybeChoice<bool>("tween", {{"linear", true}, {"none", false}}).value_or(false);
}

} // namespace qf::clip

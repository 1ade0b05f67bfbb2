/*
 * Finds the state a placement has on a frame, blends it between keyframes where they tween, and
 * writes it to a display object. instantiate runs the whole path: make the object, name it, apply
 * stateAt's result, then give it filters. Keyframes must be sorted by frame, since stateAt
 * searches them by halves.
 */
#include "timeline_state.hpp"

#include "qf/filters.hpp"

#include <algorithm>
#include <cmath>

namespace qf::clip {
namespace {

double lerp(double a, double b, double t) { return a + (b - a) * t; }

// Rotations turn the short way round.
double lerpAngle(double a, double b, double t) {
  // The remainder lies within -180 .. 180: from 350 to 10 it is 20, so halfway gives 360, not 180.
  // A full turn between two keys becomes no turn at all.
  double d = std::remainder(b - a, 360.0);
  return a + d * t;
}

PlacedState between(const PlacedState& a, const PlacedState& b, double t) {
  // Starting from a copy of `a` leaves what is not blended, such as visible, as the earlier key
  // has it.
  PlacedState s = a;
  s.x = lerp(a.x, b.x, t);
  s.y = lerp(a.y, b.y, t);
  s.scaleX = lerp(a.scaleX, b.scaleX, t);
  s.scaleY = lerp(a.scaleY, b.scaleY, t);
  s.rotation = lerpAngle(a.rotation, b.rotation, t);
  s.alpha = lerp(a.alpha, b.alpha, t);
  const ColorTransform &ca = a.colorTransform, &cb = b.colorTransform;
  s.colorTransform = {lerp(ca.redMultiplier, cb.redMultiplier, t), lerp(ca.greenMultiplier, cb.greenMultiplier, t),
                      lerp(ca.blueMultiplier, cb.blueMultiplier, t), lerp(ca.alphaMultiplier, cb.alphaMultiplier, t),
                      lerp(ca.redOffset, cb.redOffset, t),         lerp(ca.greenOffset, cb.greenOffset, t),
                      lerp(ca.blueOffset, cb.blueOffset, t),       lerp(ca.alphaOffset, cb.alphaOffset, t)};
  return s;
}

// The casts also match derived classes, which would be copied as their base alone; a filter type
// derived from one of these needs its own test ahead of it.
std::shared_ptr<Filter> copyOf(const std::shared_ptr<const Filter>& f) {
  if (auto* g = dynamic_cast<const GlowFilter*>(f.get())) return std::make_shared<GlowFilter>(*g);
  if (auto* d = dynamic_cast<const DropShadowFilter*>(f.get())) return std::make_shared<DropShadowFilter>(*d);
  if (auto* b = dynamic_cast<const BlurFilter*>(f.get())) return std::make_shared<BlurFilter>(*b);
  if (auto* m = dynamic_cast<const ColorMatrixFilter*>(f.get())) return std::make_shared<ColorMatrixFilter>(*m);
  // A filter type of its own that cannot be copied: instances share it.
  return std::const_pointer_cast<Filter>(f);
}

} // namespace

FrameState stateAt(const Placement& p, int frame) {
  if (p.keys.empty()) return {PlacedState{}, 0};
  auto next = std::upper_bound(p.keys.begin(), p.keys.end(), frame,
                               [](int f, const Keyframe& k) { return f < k.frame; });
  // Before the first key its state already holds, with the same number 0 that key 0 gives when
  // held.
  if (next == p.keys.begin()) return {p.keys.front().state, 0};
  auto held = std::prev(next);
  // The key's index fills the upper half and, while tweening, the frame the lower, so a held key
  // keeps one number and a tween gets a new one on each frame.
  std::int64_t key = std::int64_t(held - p.keys.begin()) << 32;
  if (!held->tween || next == p.keys.end() || frame == held->frame) return {held->state, key};
  // With keys on 5 and 15, frame 8 gives 0.3. The divisor is above zero because next lies after
  // `frame` and held does not.
  double t = double(frame - held->frame) / double(next->frame - held->frame);
  return {between(held->state, next->state, t), key | std::int64_t(frame)};
}

void applyState(DisplayObject& d, const PlacedState& s) {
  d.x = s.x;
  d.y = s.y;
  d.scaleX = s.scaleX;
  d.scaleY = s.scaleY;
  d.rotation = s.rotation;
  d.alpha = s.alpha;
  d.colorTransform = s.colorTransform;
  d.visible = s.visible;
}

void copyFilters(DisplayObject& d, const std::vector<std::shared_ptr<const Filter>>& filters) {
  d.filters.clear();
  for (auto& f : filters) d.filters.push_back(copyOf(f));
}

DisplayObject::Ptr instantiate(const Placement& p, int frame) {
  DisplayObject::Ptr obj = p.create ? p.create() : nullptr;
  if (!obj) return nullptr;
  if (!p.name.empty()) obj->name = p.name;
  // A placement that keeps its made state and has no keys is skipped, as stateAt would return a
  // default state and wipe what create() set. The filters are replaced either way.
  if (!p.keepsMadeState || !p.keys.empty()) applyState(*obj, stateAt(p, frame).state);
  copyFilters(*obj, p.filters);
  return obj;
}

// Symbol's constructors start from this timeline, so a symbol without art still has placements to
// walk, none of them.
const std::shared_ptr<const Timeline>& emptyTimeline() {
  static const auto empty = std::make_shared<const Timeline>();
  return empty;
}

} // namespace qf::clip

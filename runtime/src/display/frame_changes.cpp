#include "qf/internal/frame_changes.hpp"

#include "qf/display.hpp"
#include "qf/filters.hpp"
#include "qf/stage.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace qf {

std::uint64_t freshRevision() {
  static std::atomic<std::uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

std::uint64_t volatileRevision() {
  // Far above any count of changes, so never equal to a counted revision.
  static std::atomic<std::uint64_t> next{std::uint64_t(1) << 63};
  return next.fetch_add(1, std::memory_order_relaxed);
}

namespace {

// Antialiased edges, snapped and smoothed pictures reach a little beyond
// their bounds.
constexpr double kEdge = 2;

void addFilter(Digest& d, const Filter* f) {
  d.add(static_cast<const void*>(f));
  if (!f) return;
  if (auto* b = dynamic_cast<const BlurFilter*>(f)) {
    d.add(b->blurX), d.add(b->blurY), d.add(b->quality);
  } else if (auto* g = dynamic_cast<const GlowFilter*>(f)) {
    d.add(g->color), d.add(g->alpha), d.add(g->blurX), d.add(g->blurY), d.add(g->strength), d.add(g->quality);
    d.add(g->inner), d.add(g->knockout);
  } else if (auto* s = dynamic_cast<const DropShadowFilter*>(f)) {
    d.add(s->distance), d.add(s->angle), d.add(s->color), d.add(s->alpha), d.add(s->blurX), d.add(s->blurY);
    d.add(s->strength), d.add(s->quality), d.add(s->inner), d.add(s->knockout), d.add(s->hideObject);
  } else if (auto* c = dynamic_cast<const ColorMatrixFilter*>(f)) {
    d.add(c->matrix);
  } else {
    // A filter of a kind not known here may draw differently at any time.
    d.add(volatileRevision());
  }
}

void addSubtree(Digest& d, const DisplayObject& o);

// What the object's own drawing depends on, its children by identity.
void addOwn(Digest& d, const DisplayObject& o, std::uint64_t content) {
  d.add(static_cast<const void*>(&o));
  d.add(o.x), d.add(o.y), d.add(o.scaleX), d.add(o.scaleY), d.add(o.rotation);
  d.add(o.alpha), d.add(o.visible), d.add(o.isMask());
  const ColorTransform& ct = o.colorTransform;
  d.add(ct.redMultiplier), d.add(ct.greenMultiplier), d.add(ct.blueMultiplier), d.add(ct.alphaMultiplier);
  d.add(ct.redOffset), d.add(ct.greenOffset), d.add(ct.blueOffset), d.add(ct.alphaOffset);
  d.add(o.filters.size());
  for (const auto& f : o.filters) addFilter(d, f.get());
  d.add(o.scrollRect);
  d.add(content);
  if (const DisplayObject* mask = o.mask().get()) {
    // A mask draws where its own place in the tree puts it, which need not be under this object.
    d.add(mask->concatenatedMatrix());
    addSubtree(d, *mask);
  } else {
    d.add(std::uint64_t(0));
  }
  if (auto* c = dynamic_cast<const DisplayObjectContainer*>(&o)) {
    d.add(c->numChildren());
    for (const auto& child : c->children()) d.add(static_cast<const void*>(child.get()));
  }
}

void addSubtree(Digest& d, const DisplayObject& o) {
  addOwn(d, o, o.contentRevision());
  if (auto* c = dynamic_cast<const DisplayObjectContainer*>(&o))
    for (const auto& child : c->children()) addSubtree(d, *child);
}

double filterSpread(const DisplayObject& o) {
  double s = 0;
  for (const auto& f : o.filters)
    if (f) s += std::max(0.0, f->spread());
  return s;
}

bool finite(const Matrix& m) {
  return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
         std::isfinite(m.tx) && std::isfinite(m.ty);
}

} // namespace

std::uint64_t subtreeDigest(const DisplayObject& o) {
  Digest d;
  addSubtree(d, o);
  return d.value();
}

void FrameChanges::Box::add(const Box& o) {
  if (o.empty) return;
  if (empty) {
    *this = o;
    return;
  }
  l = std::min(l, o.l), t = std::min(t, o.t), r = std::max(r, o.r), b = std::max(b, o.b);
}

// Records the object's digest and place (its own drawing and everything
// below it, `parent` the window matrix of its parent's coordinates), adding
// the old and new places to the damage when the digest changed; returns the place.
FrameChanges::Box FrameChanges::visit(const DisplayObject& o, const Matrix& parent, double spread, bool root) {
  // First, since laying out a text may move and size its box.
  std::uint64_t content = o.contentRevision();
  // The root's own transform is left out of drawing.
  Matrix m = root ? parent : parent * o.localMatrix();
  Matrix inner = o.scrollRect ? m * Matrix::translation(-o.scrollRect->x, -o.scrollRect->y) : m;
  double reach = spread + filterSpread(o);
  Box box;
  Rect ink = o.inkBounds();
  if (!(ink == Rect{}) && finite(inner)) {
    Rect r = inner.apply(ink);
    box = {r.x - reach - kEdge, r.y - reach - kEdge, r.right() + reach + kEdge, r.bottom() + reach + kEdge, false};
  }
  if (auto* c = dynamic_cast<const DisplayObjectContainer*>(&o))
    for (const auto& child : c->children()) box.add(visit(*child, inner, reach, false));
  Digest d;
  addOwn(d, o, content);
  d.add(m), d.add(spread);
  auto [it, added] = seen_.try_emplace(&o, Seen{d.value(), box, frame_});
  if (added || it->second.digest != d.value()) {
    damage_.add(it->second.box);
    damage_.add(box);
  }
  it->second = {d.value(), box, frame_};
  return box;
}

std::optional<Rect> FrameChanges::changed(const Stage& stage) {
  ++frame_;
  damage_ = {};
  visit(stage, stage.windowMatrix(), 0, true);
  // What is gone leaves its place to be drawn again.
  for (auto it = seen_.begin(); it != seen_.end();) {
    if (it->second.frame == frame_) {
      ++it;
      continue;
    }
    damage_.add(it->second.box);
    it = seen_.erase(it);
  }
  double w = stage.windowWidth(), h = stage.windowHeight();
  std::uint64_t key = digestOf(stage.windowWidth(), stage.windowHeight(), stage.windowMatrix(), stage.color,
                               stage.quality);
  if (stageKey_ != key) {
    stageKey_ = key;
    damage_ = {0, 0, w, h, false};
  }
  if (damage_.empty) return std::nullopt;
  double l = std::max(0.0, std::floor(damage_.l)), t = std::max(0.0, std::floor(damage_.t));
  double r = std::min(w, std::ceil(damage_.r)), b = std::min(h, std::ceil(damage_.b));
  if (!(l < r && t < b)) return std::nullopt;
  return Rect{l, t, r - l, b - t};
}

} // namespace qf

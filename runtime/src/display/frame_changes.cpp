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

// What the object's own drawing depends on, its children by identity (a
// new object at the address of one gone is another child).
void addOwn(Digest& d, const DisplayObject& o, std::uint64_t content) {
  d.add(o.frameRecord().identity);
  d.add(o.x), d.add(o.y), d.add(o.scaleX), d.add(o.scaleY), d.add(o.rotation);
  d.add(o.alpha), d.add(o.visible), d.add(o.isMask());
  const ColorTransform& ct = o.colorTransform;
  // Most objects have none: one word for them.
  d.add(ct.isIdentity());
  if (!ct.isIdentity()) {
    d.add(ct.redMultiplier), d.add(ct.greenMultiplier), d.add(ct.blueMultiplier), d.add(ct.alphaMultiplier);
    d.add(ct.redOffset), d.add(ct.greenOffset), d.add(ct.blueOffset), d.add(ct.alphaOffset);
  }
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
  if (auto* c = o.asContainer()) {
    d.add(c->numChildren());
    for (const auto& child : c->children()) d.add(child->frameRecord().identity);
  }
}

void addSubtree(Digest& d, const DisplayObject& o) {
  addOwn(d, o, o.contentRevision());
  if (auto* c = o.asContainer())
    for (const auto& child : c->children()) addSubtree(d, *child);
}

double filterSpread(const DisplayObject& o) {
  double s = 0;
  for (const auto& f : o.filters)
    if (f) s += std::max(0.0, f->spread());
  return s;
}

constexpr std::size_t kAhead = 4;

void prefetchObject(const DisplayObject* o) {
  auto* bytes = reinterpret_cast<const char*>(o);
  for (std::size_t at = 0; at < sizeof(DisplayObject) + 64; at += 64) __builtin_prefetch(bytes + at);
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

FrameChanges::FrameChanges() : id_(freshRevision()) {}

// Records the object's digest and place (its own drawing and everything
// below it, `parent` the window matrix of its parent's coordinates), adding
// the old and new places to the damage when the digest changed; returns the
// place. A child that left lies inside its parent's old place, which is
// damaged since the parent's digest names its children.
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
  if (auto* c = o.asContainer()) {
    const auto& children = c->children();
    for (std::size_t i = 0; i < children.size(); ++i) {
      // A big tree lies far out of the cache, and each object is read whole:
      // fetching the ones just ahead hides most of the wait for memory.
      if (i + kAhead < children.size()) prefetchObject(children[i + kAhead].get());
      box.add(visit(*children[i], inner, reach, false));
    }
  }
  // Where the parent put it and the reach of the filters above it are left
  // out: they change only with an object above, whose change damages the
  // places of everything below it.
  Digest d;
  addOwn(d, o, content);
  DisplayObject::FrameRecord& seen = o.frameRecord();
  if (seen.check != id_) {
    foreign_ |= seen.check != 0;
    damage_.add(box);
  } else if (seen.digest != d.value()) {
    damage_.add({seen.left, seen.top, seen.right, seen.bottom, !(seen.left <= seen.right)});
    damage_.add(box);
  }
  seen.check = id_, seen.frame = frame_, seen.digest = d.value();
  if (box.empty) seen.left = seen.top = 0, seen.right = seen.bottom = -1;
  else seen.left = box.l, seen.top = box.t, seen.right = box.r, seen.bottom = box.b;
  return box;
}

std::optional<Rect> FrameChanges::changed(const Stage& stage) {
  ++frame_;
  damage_ = {};
  foreign_ = false;
  visit(stage, stage.windowMatrix(), 0, true);
  double w = stage.windowWidth(), h = stage.windowHeight();
  std::uint64_t key = digestOf(stage.windowWidth(), stage.windowHeight(), stage.windowMatrix(), stage.color,
                               stage.quality);
  // Where another check's objects were before is not known here.
  if (stageKey_ != key || foreign_) {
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

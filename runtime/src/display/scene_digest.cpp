/*
 * Tells whether a stage would be drawn differently from last time, by folding what the drawing
 * depends on into one number and comparing it with the one kept. The walk starts with the window's
 * settings and goes down from the stage through masks, filters and children. Content that cannot
 * be followed adds a number that is new on each call, which makes the scene count as changed.
 */
#include "qf/internal/frame_changes.hpp"

#include "qf/display.hpp"
#include "qf/filters.hpp"
#include "qf/stage.hpp"

#include <atomic>

namespace qf {

// Counting starts at 1, so 0 is not handed out. Relaxed order is enough, as callers need distinct
// numbers and no ordering of other memory.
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

void addFilter(Digest& d, const Filter* f) {
  // The address shows that a filter was exchanged or is null; the fields are needed as well, since
  // a filter can be altered in place.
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

void addObject(Digest& d, const DisplayObject& o) {
  d.add(static_cast<const void*>(&o));
  d.add(o.x), d.add(o.y), d.add(o.scaleX), d.add(o.scaleY), d.add(o.rotation);
  d.add(o.alpha), d.add(o.visible), d.add(o.isMask());
  const ColorTransform& ct = o.colorTransform;
  d.add(ct.redMultiplier), d.add(ct.greenMultiplier), d.add(ct.blueMultiplier), d.add(ct.alphaMultiplier);
  d.add(ct.redOffset), d.add(ct.greenOffset), d.add(ct.blueOffset), d.add(ct.alphaOffset);
  d.add(o.filters.size());
  for (const auto& f : o.filters) addFilter(d, f.get());
  d.add(o.scrollRect);
  d.add(o.contentRevision());
  if (const DisplayObject* mask = o.mask().get()) {
    // A mask draws where its own place in the tree puts it, which need not be under this object.
    d.add(mask->concatenatedMatrix());
    // A mask that is also a child in the tree is digested there once more, as the walk over
    // children does not skip masks.
    addObject(d, *mask);
  } else {
    d.add(std::uint64_t(0));
  }
  if (auto* c = dynamic_cast<const DisplayObjectContainer*>(&o)) {
    d.add(c->numChildren());
    for (const auto& child : c->children()) addObject(d, *child);
  }
}

} // namespace

std::uint64_t sceneDigest(const Stage& stage) {
  Digest d;
  // These alter the picture even when no object in the tree has changed.
  d.add(stage.windowWidth()), d.add(stage.windowHeight()), d.add(stage.windowMatrix());
  d.add(stage.color), d.add(stage.quality);
  addObject(d, stage);
  return d.value();
}

bool FrameChanges::changed(const Stage& stage) {
  std::uint64_t now = sceneDigest(stage);
  // The first call has nothing to compare with and reports a change. The new digest is kept before
  // returning, so each change is reported once, and a caller that does not draw then will not be
  // told again.
  if (shown_ && *shown_ == now) return false;
  shown_ = now;
  return true;
}

} // namespace qf

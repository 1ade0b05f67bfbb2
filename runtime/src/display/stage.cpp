/*
 * Ties a window to the display tree: it fits the content to the window, draws it through cairo,
 * runs the events of each frame and turns pointer and key input into events on objects. Pointer
 * calls search the children from the last to the first for a target, then update hover, focus and
 * dragging around the events they send. Focus, hover, press and drag are held as weak references,
 * so the stage keeps none of these objects alive. Listeners may change the tree during a dispatch,
 * which is why many methods lock an object first or look the target up again.
 */
#include "qf/stage.hpp"

#include "qf/bitmap.hpp"
#include "qf/loop.hpp"
#include "qf/internal/render.hpp"
#include "qf/internal/unload.hpp"
#include "qf/text.hpp"
#include "qf/tween.hpp"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace qf {
namespace {
// The stage built last, or null once that one is destroyed; an earlier stage does not become
// current again.
Stage* currentStage = nullptr;
}

Stage::Stage(int width, int height) : contentW_(width), contentH_(height), windowW_(width), windowH_(height) {
  currentStage = this;
}

Stage::~Stage() {
  if (currentStage == this) currentStage = nullptr;
}

Stage* Stage::current() { return currentStage; }

void Stage::setContentSize(int w, int h) {
  contentW_ = w;
  contentH_ = h;
}

void Stage::setWindowSize(int w, int h) {
  int oldW = stageWidth(), oldH = stageHeight();
  windowW_ = w;
  windowH_ = h;
  // In the modes other than NoScale the stage keeps the content size, so a new window size changes
  // only windowMatrix and sends no RESIZE.
  if (stageWidth() != oldW || stageHeight() != oldH) dispatchEvent(Event(Event::RESIZE));
}

void Stage::setScaleMode(ScaleMode m) {
  int oldW = stageWidth(), oldH = stageHeight();
  scaleMode_ = m;
  if (stageWidth() != oldW || stageHeight() != oldH) dispatchEvent(Event(Event::RESIZE));
}

int Stage::stageWidth() const { return scaleMode_ == ScaleMode::NoScale ? windowW_ : contentW_; }
int Stage::stageHeight() const { return scaleMode_ == ScaleMode::NoScale ? windowH_ : contentH_; }

// Maps stage coordinates to window pixels. Content of 400x300 in a window of 800x450 gets the
// scale min(2, 1.5) = 1.5 under ShowAll: it shows as 600x450, and centring leaves a bar of 100 on
// each side. NoBorder takes 2 instead and shows 800x600, so freeY is -150 and oy is -75, which
// cuts off top and bottom equally.
Matrix Stage::windowMatrix() const {
  double sx = 1, sy = 1;
  double cw = contentW_, ch = contentH_, ww = windowW_, wh = windowH_;
  switch (scaleMode_) {
  case ScaleMode::NoScale: break;
  case ScaleMode::ExactFit: sx = ww / cw; sy = wh / ch; break;
  case ScaleMode::ShowAll: sx = sy = std::min(ww / cw, wh / ch); break;
  case ScaleMode::NoBorder: sx = sy = std::max(ww / cw, wh / ch); break;
  }
  double shownW = scaleMode_ == ScaleMode::NoScale ? ww : cw * sx;
  double shownH = scaleMode_ == ScaleMode::NoScale ? wh : ch * sy;
  double freeX = ww - shownW, freeY = wh - shownH;
  // Centred on both axes by default; each case below overrides just the axis it pins to an edge.
  double ox = freeX / 2, oy = freeY / 2;
  switch (align) {
  case StageAlign::TopLeft: ox = 0; oy = 0; break;
  case StageAlign::Top: oy = 0; break;
  case StageAlign::TopRight: ox = freeX; oy = 0; break;
  case StageAlign::Left: ox = 0; break;
  case StageAlign::Right: ox = freeX; break;
  case StageAlign::BottomLeft: ox = 0; oy = freeY; break;
  case StageAlign::Bottom: oy = freeY; break;
  case StageAlign::BottomRight: ox = freeX; oy = freeY; break;
  case StageAlign::Center: break;
  }
  return {sx, 0, 0, sy, ox, oy};
}

double Stage::frameRate() const { return Loop::instance().frameRate(); }
void Stage::setFrameRate(double fps) { Loop::instance().setFrameRate(fps); }

void Stage::runFrame() {
  advanceFrame();
  Tween::updateAll();
  Event enter(Event::ENTER_FRAME);
  EventDispatcher::broadcast(enter);
  Event exit(Event::EXIT_FRAME);
  EventDispatcher::broadcast(exit);
  // Last, because code run in this frame may have moved the sprite's parent: the resting pointer
  // then falls on another point in the parent's coordinates.
  moveDragged();
}

// The window pixels that show the stage's own area, in whole pixels so that
// the edge next to a letterbox bar is not half blended.
Rect Stage::shownArea() const {
  Matrix m = windowMatrix();
  double left = std::round(m.tx), top = std::round(m.ty);
  // The far edges are rounded themselves, not the size: an area from 10.4 to 109.8 becomes 10 to
  // 110, while a rounded width of 99 would end one pixel short.
  double right = std::round(m.tx + m.a * stageWidth()), bottom = std::round(m.ty + m.d * stageHeight());
  return {left, top, right - left, bottom - top};
}

void renderStage(const Stage& stage, cairo_surface_t* target, const Rect* area, std::uint64_t frame,
                 const FrameChanges* seen) {
  std::uint32_t color = stage.color;
  cairo_t* cr = cairo_create(target);
  if (area) {
    cairo_rectangle(cr, area->x, area->y, area->width, area->height);
    cairo_clip(cr);
  }
  // SOURCE replaces the old pixels outright, so nothing of an earlier picture remains under the
  // background.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgb(cr, ((color >> 16) & 255) / 255.0, ((color >> 8) & 255) / 255.0, (color & 255) / 255.0);
  cairo_paint(cr);
  cairo_destroy(cr);
  // Whatever lies outside the stage stays out of the bars that a window of
  // another shape leaves beside it.
  Rect shown = stage.shownArea();
  if (area) shown = shown.intersected(*area);
  renderTree(stage, target, stage.windowMatrix(), nullptr, &shown, stage.quality != StageQuality::Low, frame, seen);
}

std::shared_ptr<BitmapData> Stage::snapshot() const {
  auto bmp = std::make_shared<BitmapData>(windowW_, windowH_, false, 0xFF000000 | color);
  // Without a cairo surface the bitmap is returned as it was constructed.
  if (cairo_surface_t* target = surfaceOf(*bmp)) {
    renderStage(*this, target);
    cairo_surface_mark_dirty(target);
  }
  return bmp;
}

// ---- pointer ----

namespace {
// A result has three forms: no hit, so the search goes on to what lies beneath; a hit with a
// target; and a hit with a null target, for something that cannot take pointer events itself and
// leaves the hit to its container.
struct Hit {
  bool hit = false;
  InteractiveObject* target = nullptr;
};

std::shared_ptr<InteractiveObject> held(InteractiveObject* o) {
  return o ? std::static_pointer_cast<InteractiveObject>(o->shared_from_this()) : nullptr;
}

// Looks for the topmost object at a stage point, depth first. Children are tried from the last to
// the first and before the object's own content, the reverse of the order in which they cover each
// other.
Hit hitSearch(const DisplayObject& d, Point stagePoint) {
  // Scaled to nothing: nothing of it or below it is drawn to be hit.
  if (!d.visible || d.isMask() || !d.concatenatedMatrix().invertible()) return {};
  Point local = d.globalToLocal(stagePoint);
  if (d.scrollRect) {
    if (!Rect{0, 0, d.scrollRect->width, d.scrollRect->height}.contains(local)) return {};
  }
  if (d.mask() && !d.mask()->hitTestPoint(stagePoint.x, stagePoint.y, true)) return {};
  auto* io = dynamic_cast<const InteractiveObject*>(&d);
  auto* self = const_cast<InteractiveObject*>(io);
  bool selfTakes = io && io->mouseEnabled;
  // A hit area replaces the sprite's own shape and its children, so neither is searched.
  if (auto* s = dynamic_cast<const Sprite*>(&d); s && s->hitArea) {
    return s->hitArea->hitTestPoint(stagePoint.x, stagePoint.y, true) && selfTakes ? Hit{true, self} : Hit{};
  }
  if (auto* c = dynamic_cast<const DisplayObjectContainer*>(&d)) {
    // With mouseChildren off the whole subtree acts as one target: a hit anywhere in it counts for
    // the container.
    if (!c->mouseChildren) {
      return selfTakes && d.hitTestPoint(stagePoint.x, stagePoint.y, true) ? Hit{true, self} : Hit{};
    }
    auto& kids = c->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
      Hit h = hitSearch(**it, stagePoint);
      if (!h.hit) continue;
      if (h.target) return h;
      // A plain shape or picture hit: it belongs to this container, if it takes the pointer.
      if (selfTakes) return {true, self};
    }
  }
  // Content coordinates start at the corner of the scroll rectangle: with scrollRect at (50, 20),
  // the local point (10, 5) tests the content at (60, 25).
  Point content = d.scrollRect ? Point{local.x + d.scrollRect->x, local.y + d.scrollRect->y} : local;
  if (!d.hitTestContent(content)) return {};
  if (!io) return {true, nullptr};
  return selfTakes ? Hit{true, self} : Hit{};
}
} // namespace

// Null stands for the stage itself. A plain shape lying directly on the stage also ends the search
// with null, so it covers the objects beneath it.
InteractiveObject* Stage::hitTarget(Point p) const {
  auto& kids = children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    Hit h = hitSearch(**it, p);
    if (h.hit) return h.target;
  }
  return nullptr;
}

bool Stage::wantsHandCursor() const {
  auto h = hover_.lock();
  // The parents count too, so a label inside a button still gets the hand.
  for (auto* d = h.get(); d; d = d->parent())
    if (auto* s = dynamic_cast<Sprite*>(d); s && s->buttonMode && s->useHandCursor) return true;
  return false;
}

void Stage::dispatchPointer(const char* type, InteractiveObject* target, Point p, int delta) {
  EventDispatcher* t = pointerTarget(target);
  Point local = target ? target->globalToLocal(p) : p;
  // updateHover sends the roll events to each object concerned by itself; if they bubbled, parents
  // would hear them again for every child.
  bool bubbles = std::string_view(type) != MouseEvent::ROLL_OVER && std::string_view(type) != MouseEvent::ROLL_OUT;
  MouseEvent e(type, bubbles, p.x, p.y, local.x, local.y);
  e.delta = delta;
  e.buttonDown = buttonDown_;
  t->dispatchEvent(e);
}

void Stage::updateHover(Point p) {
  InteractiveObject* now = hitTarget(p);
  auto before = hover_.lock();
  if (before.get() == now) return;
  // Stored before any event goes out, so a listener that leads back here compares with the new
  // target.
  hover_ = now ? now->shared_from_this() : nullptr;
  // The chains of objects under the pointer before and now, below the stage.
  // They hold their objects: a listener may take any of them off the tree
  // and drop it while the rest still wait for their events.
  auto chain = [this](DisplayObject* d) {
    std::vector<std::shared_ptr<DisplayObject>> c;
    for (; d && d != this; d = d->parent())
      if (auto ref = d->weak_from_this().lock()) c.push_back(std::move(ref));
    return c;
  };
  auto oldChain = chain(before.get()), newChain = chain(now);
  auto inChain = [](const std::vector<std::shared_ptr<DisplayObject>>& c, const std::shared_ptr<DisplayObject>& d) {
    return std::find(c.begin(), c.end(), d) != c.end();
  };
  // Objects in both chains get no roll events. Moving from A/B to A/C sends MOUSE_OUT and ROLL_OUT
  // to B, then MOUSE_OVER and ROLL_OVER to C, and no roll event to A. Rolling out goes from the
  // inside outwards, rolling over from the outside inwards.
  if (before && before->stage() == this) {
    dispatchPointer(MouseEvent::MOUSE_OUT, static_cast<InteractiveObject*>(before.get()), p);
    for (auto& d : oldChain)
      if (!inChain(newChain, d))
        if (auto* io = dynamic_cast<InteractiveObject*>(d.get())) dispatchPointer(MouseEvent::ROLL_OUT, io, p);
  }
  if (now) {
    dispatchPointer(MouseEvent::MOUSE_OVER, now, p);
    for (auto it = newChain.rbegin(); it != newChain.rend(); ++it)
      if (!inChain(oldChain, *it))
        if (auto* io = dynamic_cast<InteractiveObject*>(it->get())) dispatchPointer(MouseEvent::ROLL_OVER, io, p);
  }
}

void Stage::pointerMove(Point p) {
  pointer_ = p;
  // The dragged sprite moves first, so that the hit tests below find it at its new place.
  moveDragged();
  updateHover(p);
  // Searched again, as hover listeners may have changed the tree.
  dispatchPointer(MouseEvent::MOUSE_MOVE, hitTarget(p), p);
}

void Stage::pointerPress(Point p) {
  pointer_ = p;
  buttonDown_ = true;
  updateHover(p);
  // Held: focus listeners may take the target off the tree and drop it.
  std::shared_ptr<InteractiveObject> t = held(hitTarget(p));
  pressed_ = t;
  // Clicking moves keyboard focus to an input field, or away from one.
  InteractiveObject* focusable = t.get();
  while (focusable && !focusable->takesFocus()) focusable = focusable->parent();
  std::shared_ptr<InteractiveObject> f = held(focusable);
  setFocus(f.get());
  if (auto* tf = dynamic_cast<TextField*>(f.get()); tf && tf->type == TextFieldType::Input) {
    int at = tf->caretIndexAtPoint(tf->globalToLocal(p));
    tf->setSelection(at, at);
  }
  // Sent last, so its listeners find focus and caret already moved.
  dispatchPointer(MouseEvent::MOUSE_DOWN, t.get(), p);
}

void Stage::pointerRelease(Point p) {
  pointer_ = p;
  buttonDown_ = false;
  moveDragged();
  updateHover(p);
  InteractiveObject* t = hitTarget(p);
  dispatchPointer(MouseEvent::MOUSE_UP, t, p);
  // Locked only after MOUSE_UP: if a listener destroyed the pressed object this is null, a
  // non-null t no longer matches, and the check below does not touch it.
  auto pressed = pressed_.lock();
  pressed_.reset();
  // A click needs the press and the release on the same object (the stage counts too).
  bool same = pressed ? pressed.get() == t : t == nullptr;
  if (same && (!t || t->stage() == this)) dispatchPointer(MouseEvent::CLICK, t, p);
}

void Stage::wheel(Point p, int delta) {
  pointer_ = p;
  dispatchPointer(MouseEvent::MOUSE_WHEEL, hitTarget(p), p, delta);
}

// ---- keys and focus ----

void Stage::setFocus(InteractiveObject* obj) {
  auto old = focus_.lock();
  if (old.get() == obj) return;
  // Held: focusOut listeners may drop the object that takes the focus.
  auto now = held(obj);
  // Set before the events, so listeners already see the new focus and a nested call for the same
  // object returns at once.
  focus_ = now;
  if (old) old->dispatchEvent(FocusEvent(FocusEvent::FOCUS_OUT, obj));
  if (now) now->dispatchEvent(FocusEvent(FocusEvent::FOCUS_IN, old.get()));
}

namespace {
TextField* inputField(const std::shared_ptr<InteractiveObject>& f, const Stage* s) {
  auto* tf = dynamic_cast<TextField*>(f.get());
  return tf && tf->type == TextFieldType::Input && tf->stage() == s ? tf : nullptr;
}
} // namespace

void Stage::keyDown(std::uint32_t keyCode, std::uint32_t charCode) {
  auto f = focus_.lock();
  EventDispatcher* t = f && f->stage() == this ? static_cast<EventDispatcher*>(f.get()) : this;
  bool proceed = t->dispatchEvent(KeyboardEvent(KeyboardEvent::KEY_DOWN, keyCode, charCode));
  // Taken from the object that got the event, even if a listener has since moved the focus. A
  // listener that prevents the event, or takes the field off this stage, stops the edit.
  TextField* tf = inputField(f, this);
  if (!proceed || !tf) return;
  switch (keyCode) {
  case key::BACKSPACE: tf->backspace(); break;
  case key::ENTER:
    if (tf->multiline) tf->insertTyped("\n");
    break;
  case key::LEFT: tf->moveCaret(-1); break;
  case key::RIGHT: tf->moveCaret(1); break;
  case key::HOME: tf->moveCaret(-tf->length()); break;
  case key::END: tf->moveCaret(tf->length()); break;
  default: break;
  }
}

// Typed characters arrive here; keyDown handles just the editing keys.
void Stage::textInput(const std::string& utf8) {
  if (TextField* tf = inputField(focus_.lock(), this)) tf->insertTyped(utf8);
}

void Stage::keyUp(std::uint32_t keyCode, std::uint32_t charCode) {
  auto f = focus_.lock();
  EventDispatcher* t = f && f->stage() == this ? static_cast<EventDispatcher*>(f.get()) : this;
  t->dispatchEvent(KeyboardEvent(KeyboardEvent::KEY_UP, keyCode, charCode));
}

// ---- dragging ----

void Stage::startDrag(Sprite* s, bool lockCenter, std::optional<Rect> bounds) {
  if (!s || !s->parent()) return;
  Point inParent = s->parent()->globalToLocal(pointer_);
  // Keeps the grip: with the sprite at x 100 and the pointer at 130 the offset is -30, so a
  // pointer at 150 puts the sprite at 120. Locking the centre puts the sprite's origin on the
  // pointer.
  Point offset = lockCenter ? Point{0, 0} : Point{s->x - inParent.x, s->y - inParent.y};
  drag_ = Drag{s->shared_from_this(), offset, bounds};
}

void Stage::stopDrag(Sprite* s) {
  if (drag_ && (!s || drag_->sprite.lock().get() == s)) drag_.reset();
}

void Stage::moveDragged() {
  if (!drag_) return;
  auto s = drag_->sprite.lock();
  if (!s || !s->parent()) {
    drag_.reset();
    return;
  }
  Point inParent = s->parent()->globalToLocal(pointer_);
  double nx = inParent.x + drag_->offset.x, ny = inParent.y + drag_->offset.y;
  if (drag_->bounds) {
    const Rect& b = *drag_->bounds;
    // std::clamp needs its lower limit not to exceed the upper one; bounds of negative width pin
    // the sprite to b.x. The limits apply to the sprite's position, not to its outline.
    nx = std::clamp(nx, b.x, std::max(b.x, b.right()));
    ny = std::clamp(ny, b.y, std::max(b.y, b.bottom()));
  }
  s->x = nx;
  s->y = ny;
}

// Lets go of d and everything below it, found by walking up from each remembered object. Focus
// goes through setFocus, so FOCUS_OUT is sent; hover, press and drag end silently.
void Stage::forget(DisplayObject* d) {
  auto touches = [&](const std::shared_ptr<DisplayObject>& o) {
    for (DisplayObject* p = o.get(); p; p = p->parent())
      if (p == d) return true;
    return false;
  };
  if (auto f = focus_.lock(); f && touches(f)) setFocus(nullptr);
  if (auto h = hover_.lock(); h && touches(h)) hover_.reset();
  if (auto p = pressed_.lock(); p && touches(p)) pressed_.reset();
  if (drag_) {
    if (auto s = drag_->sprite.lock(); s && touches(s)) drag_.reset();
  }
}

// An expired weak reference still holds its control block, and the object's memory too if
// make_shared created it; resetting frees both.
void forgetGoneObjects(Stage& stage) {
  if (stage.focus_.expired()) stage.focus_.reset();
  if (stage.hover_.expired()) stage.hover_.reset();
  if (stage.pressed_.expired()) stage.pressed_.reset();
  if (stage.drag_ && stage.drag_->sprite.expired()) stage.drag_.reset();
}

} // namespace qf

namespace qf {

void Sprite::startDrag(bool lockCenter, std::optional<Rect> bounds) {
  if (Stage* s = stage()) s->startDrag(this, lockCenter, bounds);
}

void Sprite::stopDrag() {
  // Passing this ends the drag only if this sprite is the one dragged; a null sprite would end any
  // drag.
  if (Stage* s = stage()) s->stopDrag(this);
}

} // namespace qf

/*
 * Keeps a container's ordered list of children and each child's pointer back to its parent in
 * step. The list owns the children, while the way back is a plain pointer that has to be cleared
 * by hand. Adding and removing send events halfway through, and since listeners may change the
 * tree, the code looks again at where the child is before it goes on.
 */
#include "qf/display.hpp"

#include "qf/stage.hpp"

#include <algorithm>
#include <stdexcept>

namespace qf {

// Children held elsewhere outlive the container and would be left pointing at a parent that is
// gone.
DisplayObjectContainer::~DisplayObjectContainer() {
  for (auto& c : children_) c->parent_ = nullptr;
}

DisplayObject::Ptr DisplayObjectContainer::addChild(Ptr child) {
  std::size_t n = children_.size();
  // A child already here is taken out before it is put back, so the last place is one lower: 2
  // among three children.
  if (child && child->parent_ == this) --n;
  return addChildAt(std::move(child), n);
}

DisplayObject::Ptr DisplayObjectContainer::addChildAt(Ptr child, std::size_t index) {
  if (!child) throw std::invalid_argument("addChildAt: null child");
  // A loop in the tree would make every walk up the parents endless.
  if (child.get() == this || (dynamic_cast<DisplayObjectContainer*>(child.get()) &&
                              static_cast<DisplayObjectContainer*>(child.get())->contains(this)))
    throw std::invalid_argument("addChildAt: a container cannot hold itself");
  // Moving within the same parent only reorders; no events are sent.
  if (child->parent_ == this) {
    setChildIndex(child.get(), index);
    return child;
  }
  if (child->parent_) child->parent_->removeChild(child.get());
  // Clamped only after the removal above, whose listeners may have changed this list too.
  index = std::min(index, children_.size());
  children_.insert(children_.begin() + std::ptrdiff_t(index), child);
  child->parent_ = this;
  child->dispatchEvent(Event(Event::ADDED, true));
  // A listener of ADDED may have taken the child away again, and then it must not be told that it
  // joined this stage.
  if (child->parent_ == this && onStage()) child->notifyStage(true);
  return child;
}

DisplayObject::Ptr DisplayObjectContainer::removeChild(const DisplayObject* child) {
  int i = getChildIndex(child);
  if (i < 0) return nullptr;
  return removeChildAt(std::size_t(i));
}

DisplayObject::Ptr DisplayObjectContainer::removeChildAt(std::size_t index) {
  if (index >= children_.size()) return nullptr;
  Ptr child = children_[index];
  // Both announcements go out while the child is still linked, so handlers can reach its parent
  // and the stage. The local pointer keeps it alive meanwhile.
  child->dispatchEvent(Event(Event::REMOVED, true));
  bool wasOnStage = onStage();
  if (wasOnStage) child->notifyStage(false);
  // Listeners may have moved it already.
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it != children_.end()) {
    children_.erase(it);
    child->parent_ = nullptr;
    if (Stage* s = wasOnStage ? stage() : nullptr) s->forget(child.get());
  }
  return child;
}

void DisplayObjectContainer::removeChildren() {
  while (!children_.empty()) removeChildAt(children_.size() - 1);
}

DisplayObject::Ptr DisplayObjectContainer::getChildAt(std::size_t index) const {
  return index < children_.size() ? children_[index] : nullptr;
}

DisplayObject::Ptr DisplayObjectContainer::getChildByName(std::string_view name) const {
  for (auto& c : children_)
    if (c->name == name) return c;
  return nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
  for (std::size_t i = 0; i < children_.size(); ++i)
    if (children_[i].get() == child) return int(i);
  return -1;
}

void DisplayObjectContainer::setChildIndex(const DisplayObject* child, std::size_t index) {
  int from = getChildIndex(child);
  if (from < 0) return;
  Ptr keep = children_[std::size_t(from)];
  children_.erase(children_.begin() + from);
  // The index counts places once the child is out: in a, b, c, moving a to 1 gives b, a, c, and
  // moving it to 3 is clamped to 2, the end.
  index = std::min(index, children_.size());
  children_.insert(children_.begin() + std::ptrdiff_t(index), keep);
}

void DisplayObjectContainer::swapChildren(const DisplayObject* a, const DisplayObject* b) {
  int i = getChildIndex(a), j = getChildIndex(b);
  if (i >= 0 && j >= 0) std::swap(children_[std::size_t(i)], children_[std::size_t(j)]);
}

void DisplayObjectContainer::raise(const DisplayObject* child) { setChildIndex(child, children_.size()); }

// A container contains itself, since the walk starts at `d`.
bool DisplayObjectContainer::contains(const DisplayObject* d) const {
  for (; d; d = d->parent()) if (d == this) return true;
  return false;
}

// Depth first, in child order. With `visibleOnly`, a hidden child is skipped along with everything
// below it.
DisplayObject::Ptr DisplayObjectContainer::findByName(std::string_view name, bool visibleOnly) const {
  for (auto& c : children_) {
    if (visibleOnly && !c->visible) continue;
    if (c->name == name) return c;
    if (auto* sub = dynamic_cast<DisplayObjectContainer*>(c.get()))
      if (auto found = sub->findByName(name, visibleOnly)) return found;
  }
  return nullptr;
}

void DisplayObjectContainer::advanceFrame() {
  // A snapshot: frame code may add or remove children.
  auto kids = children_;
  // A child taken out by an earlier one's frame code is passed over; one added meanwhile waits for
  // the next call.
  for (auto& k : kids)
    if (k->parent_ == this) k->advanceFrame();
}

} // namespace qf

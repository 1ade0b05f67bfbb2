/*
 * Places display objects in their tree and answers questions of geometry about them: matrices,
 * bounds, sizes and hits. Position, scale and rotation are stored separately, and matrices are
 * built from them on demand by walking up the parents, so nothing needs refreshing when an object
 * moves. Bounds are gathered from the children upwards, while hit tests carry a stage point down
 * and turn it into each object's own coordinates. Joining or leaving the stage is passed through a
 * whole subtree in a fixed order.
 */
#include "qf/display.hpp"

#include "qf/internal/frame_changes.hpp"
#include "qf/stage.hpp"

#include <cmath>

namespace qf {

DisplayObject::DisplayObject() {
  if (auto d = Domain::current()) madeInDomain_ = d->id();
  frameRecord_.identity = freshRevision();
}

DisplayObject::~DisplayObject() {
  if (mask_) mask_->maskOwner_ = nullptr;
}

// Null when the topmost ancestor is no stage, that is, when the object is not on one.
Stage* DisplayObject::stage() const {
  const DisplayObject* top = root();
  return dynamic_cast<Stage*>(const_cast<DisplayObject*>(top));
}

DisplayObject* DisplayObject::root() const {
  const DisplayObject* d = this;
  while (d->parent_) d = d->parent_;
  return const_cast<DisplayObject*>(d);
}

// Scaled first, then rotated; the position is set last so that neither affects it.
Matrix DisplayObject::localMatrix() const {
  Matrix m = Matrix::scaling(scaleX, scaleY);
  if (rotation != 0) m = Matrix::rotationDegrees(rotation) * m;
  m.tx = x;
  m.ty = y;
  return m;
}

// The first column gives scaleX as its length and the rotation as its angle; dividing the
// determinant by scaleX keeps the sign, so mirroring ends up in scaleY. For a = 0, b = 2, c = -3,
// d = 0 the result is scales 2 and 3 and 90 degrees. Skew has no field to go to and is lost.
void DisplayObject::setLocalMatrix(const Matrix& m) {
  x = m.tx;
  y = m.ty;
  scaleX = std::hypot(m.a, m.b);
  double det = m.determinant();
  scaleY = scaleX > 0 ? det / scaleX : std::hypot(m.c, m.d);
  rotation = std::atan2(m.b, m.a) * 180.0 / M_PI;
}

Matrix DisplayObject::concatenatedMatrix() const {
  Matrix m = localMatrix();
  // Each parent multiplies from the left, so a point passes through the innermost matrix first.
  for (const DisplayObject* p = parent_; p; p = p->parent_) m = p->localMatrix() * m;
  return m;
}

Point DisplayObject::localToGlobal(Point p) const { return concatenatedMatrix().apply(p); }
Point DisplayObject::globalToLocal(Point p) const { return concatenatedMatrix().inverted().apply(p); }

namespace {
// Bounds of `d` and its children in d's own coordinates.
Rect subtreeBounds(const DisplayObject& d) {
  Rect r = d.contentBounds();
  if (auto* c = dynamic_cast<const DisplayObjectContainer*>(&d)) {
    for (auto& child : c->children()) {
      if (child->isMask()) continue;
      r = r.united(child->localMatrix().apply(subtreeBounds(*child)));
    }
  }
  if (d.scrollRect) {
    Rect view = {0, 0, d.scrollRect->width, d.scrollRect->height};
    // The visible part is moved to the origin: content from 0 to 100 under a scrollRect at 20 with
    // width 50 spans -20 to 80, cut to 0 to 50.
    Rect content = {r.x - d.scrollRect->x, r.y - d.scrollRect->y, r.width, r.height};
    r = content.intersected(view);
  }
  return r;
}
} // namespace

Rect DisplayObject::getBounds(const DisplayObject* space) const {
  Rect own = subtreeBounds(*this);
  Matrix toStage = concatenatedMatrix();
  // Both objects are related through the top of the tree: up from this one, then down into
  // `space`. Without a `space` the result stays in the coordinates at the top.
  Matrix m = space ? space->concatenatedMatrix().inverted() * toStage : toStage;
  return m.apply(own);
}

// The size of the upright box around the object in its parent's coordinates. For a rotated object
// this can differ from what was given to setWidth().
double DisplayObject::width() const {
  return localMatrix().apply(subtreeBounds(*this)).width;
}

double DisplayObject::height() const {
  return localMatrix().apply(subtreeBounds(*this)).height;
}

void DisplayObject::setWidth(double w) {
  Rect r = subtreeBounds(*this);
  // No scale can stretch an empty object to a size, and the division needs a width above zero.
  if (r.width <= 0) return;
  // Only the scale changes: the rotation is kept, and the size asked for is
  // that of the unrotated object.
  scaleX = w / r.width;
}

void DisplayObject::setHeight(double h) {
  Rect r = subtreeBounds(*this);
  if (r.height <= 0) return;
  scaleY = h / r.height;
}

bool DisplayObject::hitTestContent(Point) const { return false; }

namespace {
bool shapeHit(const DisplayObject& d, Point stagePoint) {
  // An object scaled to nothing draws nothing, so nothing of it can be hit
  // (its inverse would map every point onto its origin).
  if (!d.visible || !d.concatenatedMatrix().invertible()) return false;
  Point local = d.globalToLocal(stagePoint);
  if (d.scrollRect) {
    if (!Rect{0, 0, d.scrollRect->width, d.scrollRect->height}.contains(local)) return false;
    // From the window's coordinates into those of the scrolled content: with a scrollRect at x =
    // 20, a point at 5 hits what lies at 25.
    local = {local.x + d.scrollRect->x, local.y + d.scrollRect->y};
  }
  // The mask gets the stage point, not the local one, because it may sit elsewhere in the tree.
  if (d.mask() && !shapeHit(*d.mask(), stagePoint)) return false;
  if (d.hitTestContent(local)) return true;
  if (auto* c = dynamic_cast<const DisplayObjectContainer*>(&d))
    for (auto& child : c->children())
      if (!child->isMask() && shapeHit(*child, stagePoint)) return true;
  return false;
}
} // namespace

// Without `shapeFlag` only the upright bounding box counts, so hidden objects and empty corners
// are hit too.
bool DisplayObject::hitTestPoint(double stageX, double stageY, bool shapeFlag) const {
  if (shapeFlag) return shapeHit(*this, {stageX, stageY});
  return getBounds(nullptr).contains({stageX, stageY});
}

bool DisplayObject::hitTestObject(const DisplayObject& other) const {
  Rect a = getBounds(nullptr), b = other.getBounds(nullptr);
  return !a.intersected(b).isEmpty();
}

double DisplayObject::mouseX() const {
  Stage* s = stage();
  return s ? globalToLocal(s->pointer()).x : 0;
}

double DisplayObject::mouseY() const {
  Stage* s = stage();
  return s ? globalToLocal(s->pointer()).y : 0;
}

void DisplayObject::setMask(Ptr m) {
  // The old mask is released first, which also makes setting the same mask again come out right.
  if (mask_) mask_->maskOwner_ = nullptr;
  mask_ = std::move(m);
  if (mask_) mask_->maskOwner_ = this;
}

EventDispatcher* DisplayObject::eventParent() const { return parent_; }

std::shared_ptr<const void> DisplayObject::keepAlive() const {
  // Null for an object that no shared pointer holds, where shared_from_this() would throw.
  auto self = weak_from_this().lock();
  return self;
}

void DisplayObject::notifyStage(bool added) {
  // Parents hear first when joining, children first when leaving: a child's
  // handler always finds its parent on the stage.
  if (added) {
    addedToStage();
    dispatchEvent(Event(Event::ADDED_TO_STAGE));
  }
  if (auto* c = dynamic_cast<DisplayObjectContainer*>(this)) {
    // A copy, since handlers may add or remove children during the walk.
    auto kids = c->children();
    for (auto& k : kids) k->notifyStage(added);
  }
  if (!added) {
    dispatchEvent(Event(Event::REMOVED_FROM_STAGE));
    removedFromStage();
  }
}

} // namespace qf

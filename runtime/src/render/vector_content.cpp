// Sprites and shapes own a Graphics and draw, bound and hit test what it recorded.
#include "qf/display.hpp"
#include "qf/graphics.hpp"

namespace qf {

// Both special members are defaulted, so graphics_ needs no setup or teardown of its own here.
Sprite::Sprite() = default;
Sprite::~Sprite() = default;
Rect Sprite::contentBounds() const { return graphics_.bounds(); }
Rect Sprite::inkBounds() const { return graphics_.inkBounds(); }
void Sprite::renderContent(RenderContext& rc) const { graphics_.render(rc); }
// Taken straight from the Graphics, so nothing here has to be bumped when the drawing changes.
std::uint64_t Sprite::contentRevision() const { return graphics_.revision(); }
bool Sprite::hitTestContent(Point local) const { return graphics_.hitTest(local); }

// Shape forwards exactly as Sprite does; a change to one set of forwarders has to be repeated in
// the other to keep them alike.
Shape::Shape() = default;
Shape::~Shape() = default;
Rect Shape::contentBounds() const { return graphics_.bounds(); }
Rect Shape::inkBounds() const { return graphics_.inkBounds(); }
void Shape::renderContent(RenderContext& rc) const { graphics_.render(rc); }
std::uint64_t Shape::contentRevision() const { return graphics_.revision(); }
bool Shape::hitTestContent(Point local) const { return graphics_.hitTest(local); }

} // namespace qf

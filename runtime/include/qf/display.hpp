#pragma once
// The display tree: objects with a transform, containers, sprites and shapes.
#include "qf/events.hpp"
#include "qf/geometry.hpp"
#include "qf/graphics.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace qf {

class DisplayObjectContainer;
class Stage;
class Symbol;
class Filter;
class RenderContext;

// Per-channel multipliers and offsets applied to an object's colours when drawn.
struct ColorTransform {
  double redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
  double redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;
  bool isIdentity() const {
    return redMultiplier == 1 && greenMultiplier == 1 && blueMultiplier == 1 && alphaMultiplier == 1 &&
           redOffset == 0 && greenOffset == 0 && blueOffset == 0 && alphaOffset == 0;
  }
  // A solid tint: every drawn pixel takes `rgb`, keeping its alpha.
  static ColorTransform tint(std::uint32_t rgb) {
    return {0, 0, 0, 1, double((rgb >> 16) & 255), double((rgb >> 8) & 255), double(rgb & 255), 0};
  }
};

class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
public:
  using Ptr = std::shared_ptr<DisplayObject>;
  // Tagged with the code domain running now: objects a module made are
  // detached from host containers when it unloads.
  DisplayObject();
  ~DisplayObject() override;

  // The digest of the object's drawing, and where it and everything below it
  // may draw on the window (nothing when right < left), as a window's frame
  // check last saw them: kept with the object so that a frame costs no
  // lookup per object.
  struct FrameRecord {
    // Which object this is: never the same for two objects, unlike an
    // address, which a new object may take over from one gone.
    std::uint64_t identity = 0;
    std::uint64_t check = 0, frame = 0; // which check saw it, at which of its frames
    std::uint64_t digest = 0;
    double left = 0, top = 0, right = -1, bottom = -1;
  };

  // First and together, what every frame reads of every object, so that a
  // big tree costs few cache lines an object.
  double x = 0, y = 0;
  double scaleX = 1, scaleY = 1;
  double rotation = 0; // degrees, clockwise
  // Kept as set (also above 1 or below 0); drawing clamps it to 0..1.
  double alpha = 1;
  bool visible = true;
  ColorTransform colorTransform;
  std::vector<std::shared_ptr<Filter>> filters;
  // Content outside this rectangle (local coordinates) is not drawn and not hit;
  // its origin scrolls the content.
  std::optional<Rect> scrollRect;

private:
  Ptr mask_;
  DisplayObject* maskOwner_ = nullptr;
  mutable FrameRecord frameRecord_;

public:
  std::string name;

  virtual const char* className() const { return "DisplayObject"; }
  // This object as a container, or null: a frame asks it of every object,
  // for less than a dynamic_cast costs.
  virtual const DisplayObjectContainer* asContainer() const { return nullptr; }
  // Id of the code domain whose code made this object; 0 for the host's.
  std::uint64_t madeInDomain() const { return madeInDomain_; }

  DisplayObjectContainer* parent() const { return parent_; }
  Stage* stage() const;
  // The topmost container above this object (itself when it has no parent).
  DisplayObject* root() const;
  bool onStage() const { return stage() != nullptr; }

  Matrix localMatrix() const;
  // Sets x, y, scale and rotation from a matrix (no skew kept).
  void setLocalMatrix(const Matrix& m);
  // Local to stage coordinates.
  Matrix concatenatedMatrix() const;
  Point localToGlobal(Point p) const;
  Point globalToLocal(Point p) const;

  // Bounds of the drawn content of this object alone, in its own coordinates.
  virtual Rect contentBounds() const { return {}; }
  // Where renderContent may draw, in the object's coordinates.
  virtual Rect inkBounds() const { return contentBounds(); }
  // Bounds of this object and everything below it, in `space`'s coordinates
  // (null: stage coordinates).
  Rect getBounds(const DisplayObject* space) const;
  double width() const;
  double height() const;
  // Scale the object so its bounds take that size (text fields resize their box).
  virtual void setWidth(double w);
  virtual void setHeight(double h);

  // Whether the point (stage coordinates) falls on the object: on its bounds,
  // or with `shapeFlag` on what it actually draws.
  bool hitTestPoint(double stageX, double stageY, bool shapeFlag = false) const;
  bool hitTestObject(const DisplayObject& other) const;

  // The pointer position in this object's coordinates.
  double mouseX() const;
  double mouseY() const;

  // A mask object is not drawn; only the parts of this object under its
  // drawn shape show and take the pointer.
  void setMask(Ptr mask);
  const Ptr& mask() const { return mask_; }
  bool isMask() const { return maskOwner_ != nullptr; }

  // Drawing of this object's own content in local coordinates (children are
  // drawn by the renderer). The context is the runtime's own: opaque outside it.
  virtual void renderContent(RenderContext&) const {}
  // Changes whenever what renderContent draws may have changed; every class
  // that draws content keeps one, so that unchanged frames are not redrawn.
  virtual std::uint64_t contentRevision() const { return 0; }
  // Whether the local point falls on what this object draws itself.
  virtual bool hitTestContent(Point local) const;
  // Text of this object for dumps of the tree (texts of text fields).
  virtual std::string dumpText() const { return {}; }

  // Called once per frame for every object on the stage before enterFrame
  // (timelines advance here).
  virtual void advanceFrame() {}

  // What the renderer keeps of this object between frames (its filtered
  // picture); opaque to everyone else.
  std::shared_ptr<void>& renderCache() const { return renderCache_; }

  // What the check of a window's frames saw of this object when it last
  // looked (see FrameRecord). The runtime's own.
  FrameRecord& frameRecord() const { return frameRecord_; }

protected:
  EventDispatcher* eventParent() const override;
  std::shared_ptr<const void> keepAlive() const override;
  // Called after the object joined or left a tree that has a stage.
  virtual void addedToStage() {}
  virtual void removedFromStage() {}

private:
  friend class DisplayObjectContainer;
  friend class Stage;
  void notifyStage(bool added);
  DisplayObjectContainer* parent_ = nullptr;
  std::uint64_t madeInDomain_ = 0;
  mutable std::shared_ptr<void> renderCache_;
};

// An object that can take pointer and keyboard input.
class InteractiveObject : public DisplayObject {
public:
  const char* className() const override { return "InteractiveObject"; }
  bool mouseEnabled = true;
  bool doubleClickEnabled = false;
  bool tabEnabled = false;
  // Objects that take keyboard focus when clicked (input text fields).
  virtual bool takesFocus() const { return false; }
};

class DisplayObjectContainer : public InteractiveObject {
public:
  const char* className() const override { return "DisplayObjectContainer"; }
  const DisplayObjectContainer* asContainer() const final { return this; }
  ~DisplayObjectContainer() override;
  bool mouseChildren = true;

  std::size_t numChildren() const { return children_.size(); }
  const std::vector<Ptr>& children() const { return children_; }
  // Adding a child that has a parent moves it; returns the child.
  Ptr addChild(Ptr child);
  Ptr addChildAt(Ptr child, std::size_t index);
  Ptr removeChild(const DisplayObject* child);
  Ptr removeChildAt(std::size_t index);
  void removeChildren();
  Ptr getChildAt(std::size_t index) const;
  // The first child of that name, or null.
  Ptr getChildByName(std::string_view name) const;
  template <class T> std::shared_ptr<T> child(std::string_view name) const {
    return std::dynamic_pointer_cast<T>(getChildByName(name));
  }
  // The same for art that must have the child: throws std::logic_error
  // (a module's uncaught error) when it has none of that name and class.
  template <class T> std::shared_ptr<T> requireChild(std::string_view name) const {
    if (auto found = child<T>(name)) return found;
    std::string holder = className();
    if (!this->name.empty()) holder += " \"" + this->name + "\"";
    throw std::logic_error(holder + " has no child \"" + std::string(name) + "\" of the class its code binds");
  }
  int getChildIndex(const DisplayObject* child) const;
  void setChildIndex(const DisplayObject* child, std::size_t index);
  void swapChildren(const DisplayObject* a, const DisplayObject* b);
  // Puts the child on top of its siblings.
  void raise(const DisplayObject* child);
  // Whether `d` is this object or below it.
  bool contains(const DisplayObject* d) const;
  // The first object of that name anywhere below (depth first), or null.
  Ptr findByName(std::string_view name, bool visibleOnly = false) const;

  void advanceFrame() override;

private:
  std::vector<Ptr> children_;
};

// A container with its own vector drawing and a button mode.
class Sprite : public DisplayObjectContainer {
public:
  Sprite();
  // The children of the first frame of a library symbol; nothing for a
  // symbol drawn in code. Classes registered for a symbol pass theirs here.
  explicit Sprite(const Symbol& symbol);
  ~Sprite() override;
  const char* className() const override { return "Sprite"; }
  Graphics& graphics() const { return graphics_; }
  bool buttonMode = false;
  bool useHandCursor = true;
  // Takes the pointer in place of this sprite's own shape when set.
  Ptr hitArea;

  // Moves with the pointer until stopDrag(), kept inside `bounds` (parent coordinates).
  void startDrag(bool lockCenter = false, std::optional<Rect> bounds = std::nullopt);
  void stopDrag();

  Rect contentBounds() const override;
  Rect inkBounds() const override;
  void renderContent(RenderContext& rc) const override;
  std::uint64_t contentRevision() const override;
  bool hitTestContent(Point local) const override;

private:
  // Held in the object: every frame reads its revision.
  mutable Graphics graphics_;
};

// Vector drawing with no children and no input of its own.
class Shape : public DisplayObject {
public:
  Shape();
  ~Shape() override;
  const char* className() const override { return "Shape"; }
  Graphics& graphics() const { return graphics_; }
  Rect contentBounds() const override;
  Rect inkBounds() const override;
  void renderContent(RenderContext& rc) const override;
  std::uint64_t contentRevision() const override;
  bool hitTestContent(Point local) const override;

private:
  // Held in the object: every frame reads its revision.
  mutable Graphics graphics_;
};

template <class T, class... A> std::shared_ptr<T> make(A&&... a) {
  return std::make_shared<T>(std::forward<A>(a)...);
}

} // namespace qf

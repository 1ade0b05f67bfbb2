#pragma once
// The root of the display tree: size and scaling, frames, pointer, keys, focus.
#include "qf/display.hpp"
#include "qf/input_events.hpp"

#include <optional>
#include <string>

namespace qf {

class Sprite;
class BitmapData;

enum class ScaleMode { ShowAll, ExactFit, NoBorder, NoScale };
enum class StageAlign { Center, Top, Bottom, Left, Right, TopLeft, TopRight, BottomLeft, BottomRight };
enum class StageQuality { Low, Medium, High, Best };

class Stage : public DisplayObjectContainer {
public:
  // `width` by `height` is the authored size of the content.
  Stage(int width, int height);
  ~Stage() override;
  const char* className() const override { return "Stage"; }
  // The application's stage (the last one made), or null.
  static Stage* current();

  // ---- size and scaling ----
  int contentWidth() const { return contentW_; }
  int contentHeight() const { return contentH_; }
  void setContentSize(int w, int h);
  int windowWidth() const { return windowW_; }
  int windowHeight() const { return windowH_; }
  // A new window size dispatches resize when the reported size changes.
  void setWindowSize(int w, int h);
  ScaleMode scaleMode() const { return scaleMode_; }
  void setScaleMode(ScaleMode m);
  StageAlign align = StageAlign::Center;
  StageQuality quality = StageQuality::High;
  // The size as the scale mode reports it: the window's under NoScale, else the content's.
  int stageWidth() const;
  int stageHeight() const;
  // Stage coordinates to window pixels.
  Matrix windowMatrix() const;
  // The window pixels that show the stage; the rest of the window is bars
  // in the stage's colour, and nothing of the tree is drawn there.
  Rect shownArea() const;
  double frameRate() const;
  void setFrameRate(double fps);
  std::string orientation = "landscape";

  // ---- frames and drawing ----
  // Advances timelines, then enterFrame and exitFrame go to every listener.
  void runFrame();
  // The stage as the window shows it, background first, in a window-sized picture.
  std::shared_ptr<BitmapData> snapshot() const;
  std::uint32_t color = 0xFFFFFF;

  // ---- pointer (stage coordinates) ----
  Point pointer() const { return pointer_; }
  bool pointerDown() const { return buttonDown_; }
  void pointerMove(Point p);
  void pointerPress(Point p);
  void pointerRelease(Point p);
  void wheel(Point p, int delta);
  // The object that takes the pointer at `p`, or null (then the stage takes it).
  InteractiveObject* hitTarget(Point p) const;
  // Whether the object under the pointer wants the hand cursor.
  bool wantsHandCursor() const;

  // ---- keys and focus ----
  void keyDown(std::uint32_t keyCode, std::uint32_t charCode = 0);
  void keyUp(std::uint32_t keyCode, std::uint32_t charCode = 0);
  // Text typed by the user (after key-down), for the focused input field.
  void textInput(const std::string& utf8);
  InteractiveObject* focus() const { return focus_.lock().get(); }
  void setFocus(InteractiveObject* obj);

  // ---- dragging ----
  void startDrag(Sprite* s, bool lockCenter, std::optional<Rect> bounds);
  void stopDrag(Sprite* s);

  // Drops references to an object leaving the stage.
  void forget(DisplayObject* d);

private:
  friend void forgetGoneObjects(Stage& stage); // the loader's, before it unmaps a module
  void dispatchPointer(const char* type, InteractiveObject* target, Point p, int delta = 0);
  void updateHover(Point p);
  void moveDragged();
  EventDispatcher* pointerTarget(InteractiveObject* t) { return t ? static_cast<EventDispatcher*>(t) : this; }

  int contentW_, contentH_, windowW_, windowH_;
  ScaleMode scaleMode_ = ScaleMode::ShowAll;
  Point pointer_;
  bool buttonDown_ = false;
  std::weak_ptr<DisplayObject> hover_, pressed_;
  std::weak_ptr<InteractiveObject> focus_;
  struct Drag {
    std::weak_ptr<DisplayObject> sprite;
    Point offset;
    std::optional<Rect> bounds;
  };
  std::optional<Drag> drag_;
};

} // namespace qf

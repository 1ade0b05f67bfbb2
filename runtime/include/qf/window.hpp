#pragma once
// A desktop window that shows the stage and feeds it pointer, key and focus
// input; or an offscreen one that draws every frame the same way and shows
// it to no one, for checking frames without a display.
#include <functional>
#include <memory>
#include <string>

namespace qf {

class Stage;

// Told, with a line saying where, that a frame shown differs from a full drawing of the stage.
using FrameCheckFailure = std::function<void(const std::string& what)>;

class Window {
public:
  // Null (with `why`) when there is no display. With `onBadFrame`, every
  // frame drawn is checked against a full drawing of the stage.
  static std::unique_ptr<Window> open(const std::string& title, Stage& stage, FrameCheckFailure onBadFrame,
                                      std::string* why);
  static std::unique_ptr<Window> offscreen(FrameCheckFailure onBadFrame);
  virtual ~Window() = default;
  // Handles pending window events; false when the window was closed.
  virtual bool pumpEvents(Stage& stage) = 0;
  // Sleeps until a window event arrives or `maxMs` milliseconds pass.
  virtual void waitForEvents(int maxMs) = 0;
  // Draws what changed of the stage and shows it.
  virtual void present(const Stage& stage) = 0;
  // What a person does to the window, for scripts.
  virtual void resize(Stage& stage, int width, int height) = 0;
  virtual void minimize() = 0;
  virtual void restore() = 0;
};

} // namespace qf

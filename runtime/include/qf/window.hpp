#pragma once
// A desktop window that shows the stage and feeds it pointer, key and focus input.
#include <memory>
#include <string>

namespace qf {

class Stage;

class Window {
public:
  // Null (with `why`) when there is no display.
  static std::unique_ptr<Window> open(const std::string& title, Stage& stage, std::string* why);
  virtual ~Window() = default;
  // Handles pending window events; false when the window was closed.
  virtual bool pumpEvents(Stage& stage) = 0;
  // Sleeps until a window event arrives or `maxMs` milliseconds pass.
  virtual void waitForEvents(int maxMs) = 0;
  // Draws the stage and shows it.
  virtual void present(const Stage& stage) = 0;
};

} // namespace qf

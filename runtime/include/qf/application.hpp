#pragma once
// The application's life: activation, the back key, exit, keep-awake, orientation.
#include "qf/events.hpp"

#include <string>

namespace qf {

class Application : public EventDispatcher {
public:
  static Application& instance();

  // The window gained or lost focus: activate and deactivate go to every listener.
  void activate();
  void deactivate();
  bool active() const { return active_; }

  // Ends the run at the end of the current turn; "exiting" is dispatched first.
  void exit(int code = 0);

  // Keeps the screen on while set (recorded; a desktop has nothing to do).
  bool keepAwake = false;
  // "landscape" or "portrait"; the window follows the stage's size.
  void setOrientation(const std::string& orientation);
  const std::string& orientation() const { return orientation_; }

  // Identity of the application, from its descriptor.
  std::string applicationId = "quillfern.host";
  std::string version = "1.0.0";

private:
  Application() = default;
  bool active_ = true;
  std::string orientation_ = "landscape";
};

} // namespace qf

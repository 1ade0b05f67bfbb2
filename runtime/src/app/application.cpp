/*
 * Holds the application's active state, orientation and way out, and tells listeners of each.
 * Activation events are broadcast, while EXITING goes to the application's own listeners before
 * the loop is asked to end, so they still run inside it.
 */
#include "qf/application.hpp"

#include "qf/log.hpp"
#include "qf/loop.hpp"
#include "qf/stage.hpp"

namespace qf {

Application& Application::instance() {
  static Application app;
  return app;
}

void Application::activate() {
  if (active_) return;
  // Set before the broadcast, so a listener that calls activate() again returns at once.
  active_ = true;
  trace::write("app", "activate");
  Event e(Event::ACTIVATE);
  EventDispatcher::broadcast(e);
}

void Application::deactivate() {
  if (!active_) return;
  active_ = false;
  trace::write("app", "deactivate");
  Event e(Event::DEACTIVATE);
  EventDispatcher::broadcast(e);
}

void Application::exit(int code) {
  if (Loop::instance().exitRequested()) return;
  trace::write("app", "exit " + std::to_string(code));
  dispatchEvent(Event(Event::EXITING));
  Loop::instance().requestExit(code);
}

void Application::setOrientation(const std::string& orientation) {
  orientation_ = orientation;
  if (Stage* s = Stage::current()) s->orientation = orientation;
  trace::write("app", "orientation " + orientation);
}

} // namespace qf

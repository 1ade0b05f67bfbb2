#pragma once
// An action bus: the overlay manager owns the one its overlays dispatch to
// and hands it to what registers actions. An action string is one or more actions joined
// by ";"; each action is a name followed by its arguments, all joined by ",".
// Nothing is trimmed or unescaped: "setVar, x,1" calls "setVar" with " x" and
// "1". Names compare exactly, case included.
//
// Registering (any part handed the bus, at any time; entries are never removed):
//
//   actions.registerAction("showQuickLaunchSettings",
//       [](const services::ActionManager::Arguments&) { /* open the settings */ });
//
// Every handler of a name runs, in registration order, once per entry (the
// same handler registered twice runs twice). A name without handlers is
// written to the trace as "Unhandled action: <name>" and goes to the
// "DEFAULT" handlers when there are any, with the whole action text as their
// one argument. An action dispatched before its registrant exists goes that
// unhandled way.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace services {

class ActionManager {
public:
  using Arguments = std::vector<std::string>;
  using Handler = std::function<void(const Arguments& arguments)>;
  // Handlers registered under this name receive every unhandled action.
  static constexpr const char* DEFAULT = "DEFAULT";

  // Appends `handler` to the handlers of `action`.
  void registerAction(const std::string& action, Handler handler);
  // A handler that runs only while `action` has no handler of its own, so
  // that what a later registrant takes over never answers twice. The last
  // fallback given for a name is the one kept.
  void registerFallback(const std::string& action, Handler handler);
  // Runs the action string; handlers may dispatch or register in turn.
  void doAction(const std::string& call);

  // Whether `action` has handlers of its own (fallbacks do not count).
  bool isHandled(const std::string& action) const;

private:
  void runOne(std::string_view piece);
  // A copy: a handler may register more under its own name, which must
  // neither invalidate the walk nor join this dispatch.
  std::vector<Handler> handlersOf(std::string_view name) const;

  std::map<std::string, std::vector<Handler>, std::less<>> handlers_;
  std::map<std::string, Handler, std::less<>> fallbacks_;
};

} // namespace services

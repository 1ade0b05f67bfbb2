#include "services/actions/action_manager.hpp"

#include "qf/log.hpp"

#include <map>

namespace services {
namespace {

struct Registry {
  std::map<std::string, std::vector<ActionManager::Handler>, std::less<>> handlers;
  std::map<std::string, ActionManager::Handler, std::less<>> fallbacks;
};

Registry& registry() {
  static Registry instance;
  return instance;
}

std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  for (std::size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
    pieces.push_back(text.substr(start, at - start));
    start = at + 1;
  }
  pieces.push_back(text.substr(start));
  return pieces;
}

// Handlers are copied before they run: one may register more under its own
// name, which must neither invalidate the walk nor join this dispatch.
std::vector<ActionManager::Handler> handlersOf(std::string_view name) {
  Registry& r = registry();
  if (auto found = r.handlers.find(name); found != r.handlers.end()) return found->second;
  return {};
}

void runOne(std::string_view piece) {
  std::vector<std::string_view> fields = split(piece, ',');
  std::string name(fields.front());
  ActionManager::Arguments arguments(fields.begin() + 1, fields.end());

  if (std::vector<ActionManager::Handler> handlers = handlersOf(name); !handlers.empty()) {
    qf::trace::write("overlay", "action " + std::string(piece));
    for (const ActionManager::Handler& handler : handlers) handler(arguments);
    return;
  }
  Registry& r = registry();
  if (auto fallback = r.fallbacks.find(name); fallback != r.fallbacks.end()) {
    ActionManager::Handler handler = fallback->second;
    qf::trace::write("overlay", "action " + std::string(piece));
    handler(arguments);
    return;
  }
  qf::trace::write("overlay", "Unhandled action: " + name);
  std::vector<ActionManager::Handler> defaults = handlersOf(ActionManager::DEFAULT);
  if (defaults.empty()) return;
  qf::trace::write("overlay", "Passing to the default handler:");
  for (const ActionManager::Handler& handler : defaults) handler({std::string(piece)});
}

} // namespace

void ActionManager::registerAction(const std::string& action, Handler handler) {
  registry().handlers[action].push_back(std::move(handler));
}

void ActionManager::registerFallback(const std::string& action, Handler handler) {
  registry().fallbacks[action] = std::move(handler);
}

void ActionManager::doAction(const std::string& call) {
  // Pieces never hold ";", so this is the one level of splitting.
  for (std::string_view piece : split(call, ';')) runOne(piece);
}

bool ActionManager::isHandled(const std::string& action) {
  const Registry& r = registry();
  auto found = r.handlers.find(action);
  return found != r.handlers.end() && !found->second.empty();
}

void ActionManager::reset() {
  Registry& r = registry();
  r.handlers.clear();
  r.fallbacks.clear();
}

} // namespace services

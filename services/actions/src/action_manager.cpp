/*
 * Cuts a call string at semicolons into pieces, and each piece at commas into a name and its
 * arguments. The name is looked up among the handlers first and then among the fallbacks; if
 * neither knows it, the handlers of DEFAULT get the piece uncut. Handlers are copied before they
 * run, so one may register others or dispatch again while a dispatch is going on.
 */
#include "services/actions/action_manager.hpp"

#include "qf/log.hpp"

namespace services {
namespace {

// Trims nothing and keeps empty pieces: "a,,b" gives "a", "" and "b", and an empty text gives one
// empty piece, so the front() in runOne has something to read. The pieces are views into `text`,
// which must outlive them.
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

} // namespace

// Returns a copy, because a handler that registers another under the same name would otherwise
// grow the vector runOne is walking.
std::vector<ActionManager::Handler> ActionManager::handlersOf(std::string_view name) const {
  if (auto found = handlers_.find(name); found != handlers_.end()) return found->second;
  return {};
}

void ActionManager::runOne(std::string_view piece) {
  std::vector<std::string_view> fields = split(piece, ',');
  std::string name(fields.front());
  Arguments arguments(fields.begin() + 1, fields.end());

  if (std::vector<Handler> handlers = handlersOf(name); !handlers.empty()) {
    qf::trace::write("overlay", "action " + std::string(piece));
    for (const Handler& handler : handlers) handler(arguments);
    return;
  }
  if (auto fallback = fallbacks_.find(name); fallback != fallbacks_.end()) {
    // Copied as well, since a fallback may replace its own entry while it runs.
    Handler handler = fallback->second;
    qf::trace::write("overlay", "action " + std::string(piece));
    handler(arguments);
    return;
  }
  qf::trace::write("overlay", "Unhandled action: " + name);
  std::vector<Handler> defaults = handlersOf(DEFAULT);
  if (defaults.empty()) return;
  qf::trace::write("overlay", "Passing to the default handler:");
  // The default handlers get one argument, the whole piece with its commas: "missing,1,2" is not
  // split for them.
  for (const Handler& handler : defaults) handler({std::string(piece)});
}

void ActionManager::registerAction(const std::string& action, Handler handler) {
  handlers_[action].push_back(std::move(handler));
}

void ActionManager::registerFallback(const std::string& action, Handler handler) {
  fallbacks_[action] = std::move(handler);
}

void ActionManager::doAction(const std::string& call) {
  // Pieces never hold ";", so this is the one level of splitting.
  for (std::string_view piece : split(call, ';')) runOne(piece);
}

// Fallbacks do not count here, so a name that has only a fallback is reported as not handled.
bool ActionManager::isHandled(const std::string& action) const {
  auto found = handlers_.find(action);
  return found != handlers_.end() && !found->second.empty();
}

} // namespace services

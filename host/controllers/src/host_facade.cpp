// The facade as games reach it: every call looked up in the table of
// operations, traced with its arguments and its result.
#include "host/controllers/host_facade.hpp"

#include "facade_operations.hpp"
#include "host/controllers/message_router.hpp"

#include "qf/log.hpp"

namespace host {
namespace {

constexpr const char* HIDDEN = "(not shown)";

// The player's own values (an address, a name, an account name) never reach
// a trace line: the calls that carry them are traced without them.
qf::List shownArguments(std::string_view method, const qf::List& args) {
  if (method != "gamedataSubscribeEmail") return args;
  qf::List shown = args;
  for (std::size_t i = 0; i < shown.size() && i < 2; ++i) shown[i] = HIDDEN;
  return shown;
}

std::string shownResult(std::string_view method, const qf::Value& result) {
  return method == "coinsGetUsername" ? qf::Value(HIDDEN).debugString() : result.debugString();
}

void traceCall(std::string_view method, const qf::List& args, const std::string& outcome) {
  qf::trace::write("call", std::string(method) + " " + qf::Value(shownArguments(method, args)).debugString() + " " +
                               outcome);
}

} // namespace

bool HostFacade::has(std::string_view member) const {
  bool known = parts_ && findOperation(member);
  if (!known) qf::trace::write("call", std::string(member) + " -> no such operation");
  return known;
}

qf::Value HostFacade::call(std::string_view method, const qf::List& args) {
  FacadeOperation operation = findOperation(method);
  if (!parts_ || !operation) {
    traceCall(method, args, "-> no such operation");
    return {};
  }
  try {
    qf::Value result = operation(*this, CallArgs(method, args));
    traceCall(method, args, "-> " + shownResult(method, result));
    return result;
  } catch (const std::exception& e) {
    traceCall(method, args, std::string("-> failed: ") + e.what());
    throw;
  }
}

qf::Function HostFacade::messageCallback(std::weak_ptr<const void> hostedGame) {
  qf::Domain::Scope hostCode(nullptr);
  std::weak_ptr<HostFacade> weak = weak_from_this();
  return qf::Function([weak, hostedGame](const qf::List& message) {
    auto self = weak.lock();
    if (!self || !self->parts_ || hostedGame.expired()) return qf::Value();
    auto text = [&](std::size_t i) { return i < message.size() ? message[i].toString() : std::string(); };
    const qf::List none;
    const qf::List& args = message.size() > 2 && message[2].isList() ? message[2].list() : none;
    self->parts_->router.onGameApiEvent(text(0), text(1), args);
    return qf::Value();
  });
}

} // namespace host

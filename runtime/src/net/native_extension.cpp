/*
 * Plays native extensions from scripted definitions, where each function answers with a fixed
 * reply chosen by its arguments. defineSimulatedExtension() fills a shared table, and
 * NativeExtension::create() makes an instance that keeps its own hold on the definition, so later
 * changes to the table do not affect it. call() traces with secrets masked, queues status events
 * as loop timers, and then returns the result or throws.
 */
#include "qf/native_extension.hpp"

#include "qf/log.hpp"
#include "qf/loop.hpp"
#include "secrets.hpp"

#include <algorithm>

namespace qf {

NativeExtensionError::~NativeExtensionError() = default;

namespace {

std::map<std::string, std::shared_ptr<const SimulatedExtension>, std::less<>>& present() {
  static std::map<std::string, std::shared_ptr<const SimulatedExtension>, std::less<>> set;
  return set;
}

// The value as the trace may show it: texts that look like keys and members
// with secret names become "***", at any depth.
Value masked(const Value& v) {
  // Builds a masked copy and leaves the value itself as it is. A member with a secret name is
  // replaced whole, whatever it holds.
  if (v.isText()) return net::looksLikeKey(v.text()) ? Value(net::kMasked) : v;
  if (v.isList()) {
    List out;
    for (auto& item : v.list()) out.push_back(masked(item));
    return out;
  }
  if (v.isObject()) {
    Object out;
    for (auto& [name, member] : v.object()) out.set(name, net::isSecretName(name) ? Value(net::kMasked) : masked(member));
    return out;
  }
  return v;
}

bool holds(const SecretArgs& positions, std::size_t i) {
  return std::find(positions.begin(), positions.end(), i) != positions.end();
}

std::string describeCall(const std::string& id, const std::string& function, const List& args,
                         const SecretArgs& callerSecrets, const SecretArgs& definedSecrets) {
  std::string line = id + "." + function + "(";
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (i) line += ", ";
    // Either list is enough to hide an argument, whatever its type. Positions past the last
    // argument match nothing.
    bool secret = holds(callerSecrets, i) || holds(definedSecrets, i);
    line += secret ? std::string(net::kMasked) : masked(args[i]).debugString();
  }
  return line + ")";
}

} // namespace

void defineSimulatedExtension(SimulatedExtension extension) {
  // Copied first, because `extension` is moved from in the next statement. An id defined before is
  // replaced.
  std::string id = extension.id;
  present()[id] = std::make_shared<const SimulatedExtension>(std::move(extension));
}

void clearSimulatedExtensions() { present().clear(); }

std::shared_ptr<NativeExtension> NativeExtension::create(const std::string& id) {
  auto it = present().find(id);
  if (it == present().end()) {
    trace::write("native", id + " absent");
    return nullptr;
  }
  return std::shared_ptr<NativeExtension>(new NativeExtension(it->second));
}

NativeExtension::NativeExtension(std::shared_ptr<const SimulatedExtension> definition)
    : definition_(std::move(definition)) {}

NativeExtension::~NativeExtension() { Loop::instance().timers().cancelOwner(this); }

bool NativeExtension::hasFunction(std::string_view name) const { return definition_->functions.count(name) != 0; }

Value NativeExtension::call(const std::string& function, const List& args, const SecretArgs& secretArgs) {
  auto it = definition_->functions.find(function);
  const SimulatedFunction* fn = it == definition_->functions.end() ? nullptr : &it->second;
  std::string line = describeCall(id(), function, args, secretArgs, fn ? fn->secretArgs : SecretArgs{});
  auto fail = [&](const std::string& why) -> NativeExtensionError {
    trace::write("native", line + " -> error: " + why);
    return NativeExtensionError(why);
  };
  if (disposed_) throw fail("extension " + id() + " was disposed");
  if (!fn) throw fail("extension " + id() + " has no function " + function);

  const SimulatedReply* reply = &fn->reply;
  // The first case whose whole argument list is equal wins. With cases for [1] and [2], a call
  // with 2 gets the second and a call with 3 the function's own reply.
  for (auto& [caseArgs, caseReply] : fn->cases)
    if (caseArgs == args) {
      reply = &caseReply;
      break;
    }
  // Queued before the error check, so a call that fails still sends its statuses.
  for (auto& status : reply->statuses) sendLater(status);
  if (reply->error) throw fail(*reply->error);
  trace::write("native", line + " -> " + masked(reply->result).debugString());
  return reply->result;
}

// The timer holds a weak pointer and so does not keep the extension alive; `self` does while the
// event is dispatched. Passing `this` as the timer's owner lets dispose() and the destructor
// cancel it.
void NativeExtension::sendLater(const ScriptedStatus& status) {
  Loop::instance().timers().setTimeout(
      std::max<std::int64_t>(0, status.delayMs),
      [weak = weak_from_this(), status] {
        auto self = weak.lock();
        if (!self || self->disposed_) return;
        trace::write("native", self->id() + " status " + status.code + " " + status.level);
        self->dispatchEvent(StatusEvent(status.code, status.level));
      },
      this);
}

void NativeExtension::dispose() {
  if (disposed_) return;
  disposed_ = true;
  Loop::instance().timers().cancelOwner(this);
}

} // namespace qf

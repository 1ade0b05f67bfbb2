/*
 * Wraps one network's native extension and routes its status events to the adapter's handlers by
 * code. Calls come in two strengths: start() lets an extension error through, for set-up, while
 * call(), ask() and attempt() log it and carry on.
 */
#include "ads/adapters/network_sdk.hpp"

#include "services/port/host_port.hpp"

#include "qf/domain.hpp"
#include "qf/native_extension.hpp"

#include <stdexcept>

namespace ads {

NetworkSdk::NetworkSdk(services::HostPort& port, const std::string& network) : port_(port) {
  extension_ = qf::NativeExtension::create(EXTENSION_PREFIX + network);
  if (!extension_) throw std::runtime_error("the " + network + " SDK is missing");
  // SDK events belong to the host, whichever module's call made the adapter.
  qf::Domain::Scope hostCode(nullptr);
  extension_->on(qf::StatusEvent::STATUS, [this](qf::Event& e) {
    auto* status = e.as<qf::StatusEvent>();
    if (!status) return;
    // The catch-all sees each status first, including codes that have no handler of their own.
    if (any_) any_(status->code, status->level);
    auto found = handlers_.find(status->code);
    if (found == handlers_.end()) return;
    // A handler may replace itself while it runs.
    Handler handler = found->second;
    handler(status->level);
  });
}

NetworkSdk::~NetworkSdk() { extension_->dispose(); }

qf::Value NetworkSdk::start(const std::string& function, const qf::List& args, const qf::SecretArgs& secretArgs) {
  return extension_->call(function, args, secretArgs);
}

// On failure the caller gets a default Value, which looks the same as an empty answer; use
// attempt() where the difference matters.
qf::Value NetworkSdk::call(const std::string& function, const qf::List& args, const qf::SecretArgs& secretArgs) {
  qf::Value answer;
  attempt(function, args, secretArgs, &answer);
  return answer;
}

bool NetworkSdk::attempt(const std::string& function, const qf::List& args) {
  return attempt(function, args, {}, nullptr);
}

// Catches NativeExtensionError alone; other exceptions pass through. The answer is written only on
// success.
bool NetworkSdk::attempt(const std::string& function, const qf::List& args, const qf::SecretArgs& secretArgs,
                         qf::Value* answer) {
  try {
    qf::Value value = extension_->call(function, args, secretArgs);
    if (answer) *answer = std::move(value);
    return true;
  } catch (const qf::NativeExtensionError& e) {
    port_.textDebug(extension_->id() + " " + function + " failed: " + e.what());
    return false;
  }
}

// A failed call is judged by a default Value's flag.
bool NetworkSdk::ask(const std::string& function, const qf::List& args) { return call(function, args).toFlag(); }

// One handler per code: a second registration replaces the first.
void NetworkSdk::on(const std::string& code, Handler handler) { handlers_[code] = std::move(handler); }

void NetworkSdk::onAny(std::function<void(const std::string&, const std::string&)> any) { any_ = std::move(any); }

} // namespace ads

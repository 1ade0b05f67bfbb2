#include "ads/network_sdk.hpp"

#include "qf/domain.hpp"
#include "qf/native_extension.hpp"

#include <stdexcept>

namespace ads {

NetworkSdk::NetworkSdk(const std::string& network) {
  extension_ = qf::NativeExtension::create(EXTENSION_PREFIX + network);
  if (!extension_) throw std::runtime_error("the " + network + " SDK is missing");
  // SDK events belong to the host, whichever module's call made the adapter.
  qf::Domain::Scope hostCode(nullptr);
  extension_->on(qf::StatusEvent::STATUS, [this](qf::Event& e) {
    auto* status = e.as<qf::StatusEvent>();
    if (!status) return;
    if (any_) any_(status->code, status->level);
    auto found = handlers_.find(status->code);
    if (found == handlers_.end()) return;
    // A handler may replace itself while it runs.
    Handler handler = found->second;
    handler(status->level);
  });
}

NetworkSdk::~NetworkSdk() { extension_->dispose(); }

qf::Value NetworkSdk::call(const std::string& function, const qf::List& args) {
  return extension_->call(function, args);
}

bool NetworkSdk::ask(const std::string& function, const qf::List& args) {
  try {
    return call(function, args).toFlag();
  } catch (const qf::NativeExtensionError&) {
    return false;
  }
}

void NetworkSdk::on(const std::string& code, Handler handler) { handlers_[code] = std::move(handler); }

void NetworkSdk::onAny(std::function<void(const std::string&, const std::string&)> any) { any_ = std::move(any); }

} // namespace ads

/*
 * Wraps the native extension in named calls and turns its status events into events of this
 * dispatcher. Calls return nothing; what they lead to arrives later through the status listener
 * set up in the constructor.
 */
#include "ads/adapters/hyprmx_extension.hpp"

#include "services/port/host_port.hpp"

#include "qf/domain.hpp"
#include "qf/native_extension.hpp"

#include <stdexcept>

namespace ads {

HyprMXExtension::HyprMXExtension(services::HostPort& port) : port_(port) {
  extension_ = qf::NativeExtension::create(EXTENSION_ID);
  // Throwing here means the destructor, which uses extension_ unchecked, never runs without one.
  if (!extension_) throw std::runtime_error("the HyprMX extension is missing");
  qf::Domain::Scope hostCode(nullptr);
  extension_->on(qf::StatusEvent::STATUS, [this](qf::Event& e) {
    auto* status = e.as<qf::StatusEvent>();
    if (!status) return;
    const std::string& code = status->code;
    if (code == EVENT_OFFER_AVAILABLE || code == EVENT_NO_OFFERS_AVAILABLE || code == EVENT_ERROR)
      dispatchEvent(qf::Event(code));
    else if (code == OUTCOME_CODE && !status->level.empty())
      dispatchEvent(qf::Event(status->level));
  });
}

HyprMXExtension::~HyprMXExtension() { extension_->dispose(); }

// Stops only NativeExtensionError; any other exception goes on to the caller.
void HyprMXExtension::call(const char* function, const qf::List& args, const qf::SecretArgs& secretArgs) {
  try {
    extension_->call(function, args, secretArgs);
  } catch (const qf::NativeExtensionError& e) {
    port_.textDebug(std::string("HyprMX ") + function + " failed: " + e.what());
  }
}

void HyprMXExtension::init(const std::string& distributorId, const std::string& propertyId) {
  // The last list gives the positions of the secret arguments, here both ids.
  call("initFunctionKey", {distributorId, propertyId}, {0, 1});
}

void HyprMXExtension::overrideUserId(const std::string& userId) { call("overrideFunctionKey", {userId}); }

void HyprMXExtension::prepare() { call("prepareFunctionKey"); }

void HyprMXExtension::show() { call("showFunctionKey"); }

} // namespace ads

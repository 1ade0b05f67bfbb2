#pragma once
// The bridge to the publisher's HyprMX extension "com.zpk.HyprMX": four
// native functions, and two kinds of answers, both on the extension's own
// status channel. The codes "offersAvailable", "noOffersAvailable" and
// "error" answer a prepare; an outcome of a shown offer comes as the code
// "invoke" whose level names it ("onOfferCompleted", ...). Each becomes an
// event of that name on the bridge; other codes, and an "invoke" without a
// name, are ignored. Outcomes are taken only from this channel, never from
// invocations of the application that anyone could send.
#include "qf/events.hpp"
#include "qf/native_extension.hpp"
#include "qf/value.hpp"

#include <memory>
#include <string>

namespace services {
class HostPort;
}

namespace ads {

class HyprMXExtension : public qf::EventDispatcher {
public:
  static constexpr const char* EXTENSION_ID = "com.zpk.HyprMX";
  static constexpr const char* OUTCOME_CODE = "invoke";
  static constexpr const char* EVENT_OFFER_AVAILABLE = "offersAvailable";
  static constexpr const char* EVENT_NO_OFFERS_AVAILABLE = "noOffersAvailable";
  static constexpr const char* EVENT_ERROR = "error";
  static constexpr const char* EVENT_NO_CONTENT_AVAILABLE = "onNoContentAvailable";
  static constexpr const char* EVENT_OFFER_CANCELLED = "onOfferCancelled";
  static constexpr const char* EVENT_OFFER_COMPLETED = "onOfferCompleted";
  static constexpr const char* EVENT_USER_OPTED_OUT = "onUserOptedOut";

  // Throws when the extension is missing. Failed calls are written to `port`'s debug log.
  explicit HyprMXExtension(services::HostPort& port);
  ~HyprMXExtension() override;

  void init(const std::string& distributorId, const std::string& propertyId);
  void overrideUserId(const std::string& userId);
  // Answered later by one of the three status codes.
  void prepare();
  // Answered later by an outcome.
  void show();

private:
  // A failing call is written to the debug log: its answer never comes, and
  // the adapter polls again on its timers.
  void call(const char* function, const qf::List& args = {}, const qf::SecretArgs& secretArgs = {});
  services::HostPort& port_;
  std::shared_ptr<qf::NativeExtension> extension_;
};

} // namespace ads

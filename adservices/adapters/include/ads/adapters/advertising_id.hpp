#pragma once
// The system advertising id, asked of the AdMob SDK: its function
// "loadSystemAdvertisingId" is answered by the status "SYSTEM_AD_ID_LOADED",
// whose level is the id ("limited", or empty, when the player limits ad
// tracking). Each request has its own answers; without the SDK none arrives.
#include <functional>
#include <memory>
#include <string>

namespace qf {
class NativeExtension;
}
namespace services {
class HostPort;
}

namespace ads {

class AdvertisingId {
public:
  static constexpr const char* SYSTEM_AD_ID_LOADED = "SYSTEM_AD_ID_LOADED";
  using Answer = std::function<void(const std::string& systemAdvertisingId)>;

  // Asks at once; every answer reaches `answer`. Why none can come is
  // written to `port`'s debug log.
  AdvertisingId(services::HostPort& port, Answer answer);
  ~AdvertisingId();
  AdvertisingId(const AdvertisingId&) = delete;
  AdvertisingId& operator=(const AdvertisingId&) = delete;

  // The id a network may know the player by: the system id, or, when that is
  // missing or limited, the package name and this install's own random id
  // joined by "::". The device id never goes to a network.
  static std::string userIdFor(const std::string& systemAdvertisingId);

private:
  std::shared_ptr<qf::NativeExtension> admob_;
};

} // namespace ads

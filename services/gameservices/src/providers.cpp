// Stand-ins until the providers are built: each registers and does nothing.
#include "services/game_service_providers.hpp"
#include "services/game_services_manager.hpp"

#include "qf/log.hpp"

namespace services {
namespace {
// Provider must be default-constructible and its getName() must work straight after construction,
// as the name is logged before registration. The manager is reached by a static call, so no
// instance is passed in.
template <class Provider> std::shared_ptr<Provider> registered() {
  auto provider = std::make_shared<Provider>();
  qf::log::info("absent: " + provider->getName() + " service");
  GameServicesManager::addProvider(provider);
  return provider;
}
} // namespace

// This and the creators below make and register a new provider on each call.
std::shared_ptr<LootsieService> LootsieService::create() { return registered<LootsieService>(); }
std::shared_ptr<SessionMService> SessionMService::create() { return registered<SessionMService>(); }
std::shared_ptr<GooglePlayGameService> GooglePlayGameService::create() { return registered<GooglePlayGameService>(); }
std::shared_ptr<AmazonGameCircleService> AmazonGameCircleService::create() {
  return registered<AmazonGameCircleService>();
}

} // namespace services

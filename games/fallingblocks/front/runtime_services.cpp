/*
 * Builds the services from the resources and the store, and calls finish last, once storage,
 * fonts, effects and music are in place.
 */
#include "runtime_services.hpp"

#include "resource_manager.hpp"
#include "sound_ports.hpp"

namespace fallingblocks {

std::unique_ptr<FrontServices> makeRuntimeServices(const ResourceManager& resources,
                                                   std::shared_ptr<qf::LocalStore> store, std::string systemLanguage,
                                                   qf::RandomSource& random) {
  auto services = std::make_unique<FrontServices>();
  services->storage = std::make_unique<Storage>(std::move(store), std::move(systemLanguage));
  services->fonts = std::make_unique<Fonts>(resources);
  services->effects = std::make_unique<PackedEffects>(resources);
  auto container = resources.getBinary(ResID::BIN_MUSIC);
  // The callback holds the plain address, which stays valid when the unique_ptr is returned. It
  // tests audio first, so it reports not suspended while there is no facade.
  FrontServices* raw = services.get();
  services->music = std::make_unique<StreamedMusic>(
      container ? std::span<const std::uint8_t>(container->bytes()) : std::span<const std::uint8_t>(),
      [raw] { return raw->audio && raw->audio->isSuspended(); });
  services->finish(random);
  return services;
}

} // namespace fallingblocks

#pragma once
// The services as the module runs them: the store, the packed fonts, the
// packed effects on runtime channels and the music player on a sample
// stream that falls silent while the sound facade is suspended.
#include "front_services.hpp"

#include <memory>
#include <string>

namespace qf {
class LocalStore;
class RandomSource;
} // namespace qf

namespace fallingblocks {

class ResourceManager;

// A null store plays from memory.
std::unique_ptr<FrontServices> makeRuntimeServices(const ResourceManager& resources,
                                                   std::shared_ptr<qf::LocalStore> store, std::string systemLanguage,
                                                   qf::RandomSource& random);

} // namespace fallingblocks

/*
 * Forwards the public font functions to the one FontRegistry, which is created, default fonts
 * included, when first used. The registry belongs to the loop thread, so these functions do too.
 */
#include "qf/text.hpp"

#include "text/font_registry.hpp"

namespace qf::fonts {

bool registerFile(const std::string& path, const std::string& family) {
  return FontRegistry::instance().addFile(path, family);
}

bool registerBytes(std::span<const std::uint8_t> bytes, const std::string& family) {
  return FontRegistry::instance().addBytes(bytes, family);
}

bool alias(const std::string& family, const std::string& existing) {
  return FontRegistry::instance().alias(family, existing);
}

void setDefaultFamily(const std::string& family) { FontRegistry::instance().setDefaultFamily(family); }
// Refers to the registry's own string, so a later setDefaultFamily changes what the caller sees.
const std::string& defaultFamily() { return FontRegistry::instance().defaultFamily(); }
std::vector<std::string> registeredFamilies() { return FontRegistry::instance().names(); }

} // namespace qf::fonts

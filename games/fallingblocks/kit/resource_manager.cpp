/*
 * Each getter turns its id into a name through ResID, adds the pack prefix and asks the library;
 * an unknown id, a null library or an absent asset yields an empty result. Only sounds are cached
 * here.
 */
#include "resource_manager.hpp"

#include "res_id.hpp"

#include "qf/bitmap.hpp"
#include "qf/sound.hpp"
#include "qf/symbol_library.hpp"

namespace fallingblocks {
namespace {

std::string packedName(std::string_view constant) { return std::string(ResID::PACKED_PREFIX) + std::string(constant); }

} // namespace

ResourceManager::ResourceManager(std::shared_ptr<const qf::SymbolLibrary> library) : library_(std::move(library)) {}

std::shared_ptr<qf::BitmapData> ResourceManager::getBitmapData(int id) const {
  auto name = ResID::bitmapName(id);
  return name && library_ ? library_->bitmap(packedName(*name)) : nullptr;
}

std::shared_ptr<qf::Bitmap> ResourceManager::getBitmap(int id) const {
  auto picture = getBitmapData(id);
  return picture ? std::make_shared<qf::Bitmap>(std::move(picture), qf::PixelSnapping::Auto, false) : nullptr;
}

std::shared_ptr<qf::Sound> ResourceManager::getSound(int id) const {
  auto name = ResID::soundName(id);
  if (!name || !library_) return nullptr;
  // The index is in range because soundName has already refused ids outside the table, whose size
  // the cache shares.
  auto& sound = sounds_[std::size_t(id)];
  // A slot still null after a failed load is tried again at the next call.
  if (!sound)
    if (auto bytes = library_->media(packedName(*name))) sound = qf::Sound::decode(packedName(*name), *bytes);
  return sound;
}

std::optional<ByteReader> ResourceManager::getBinary(int id) const {
  auto name = ResID::binaryName(id);
  if (!name || !library_) return std::nullopt;
  auto bytes = library_->media(packedName(*name));
  if (!bytes) return std::nullopt;
  return ByteReader(*bytes);
}

} // namespace fallingblocks

#pragma once
// Turns an asset id (ResID) into a fresh object of its kind, from the
// symbol library the game module carries (built by the kit's asset pack).
// Nothing is decoded before it is asked for.
#include "byte_reader.hpp"
#include "res_id.hpp"

#include <array>
#include <memory>
#include <optional>

namespace qf {
class Bitmap;
class BitmapData;
class Sound;
class SymbolLibrary;
} // namespace qf

namespace fallingblocks {

class ResourceManager {
public:
  explicit ResourceManager(std::shared_ptr<const qf::SymbolLibrary> library);

  // A new bitmap node, smoothing off, sharing the decoded picture with every
  // other node of that id; null for a number that is no bitmap id or an
  // asset the library lacks.
  std::shared_ptr<qf::Bitmap> getBitmap(int id) const;
  // The decoded picture itself, for those who copy pixels out of it.
  std::shared_ptr<qf::BitmapData> getBitmapData(int id) const;
  // The effect, decoded at the first call. A sound holds no playing state
  // (each play has its own channel), so every call may share it.
  std::shared_ptr<qf::Sound> getSound(int id) const;
  // A new reader at position 0 over the asset's bytes (shared, not copied).
  std::optional<ByteReader> getBinary(int id) const;

private:
  std::shared_ptr<const qf::SymbolLibrary> library_;
  mutable std::array<std::shared_ptr<qf::Sound>, ResID::SOUND_COUNT> sounds_;
};

} // namespace fallingblocks

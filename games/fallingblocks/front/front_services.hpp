#pragma once
// The module's services, made once at start-up in this order: the store,
// the fonts (with the texts and labels they serve), the sound facade; and
// the generator every board shares.
#include "audio.hpp"
#include "label.hpp"
#include "util.hpp"

#include "fallingblocks/logic/random_mt.hpp"
#include "fallingblocks/logic/storage.hpp"

#include <memory>

namespace qf {
class RandomSource;
}

namespace fallingblocks {

class ResourceManager;

struct FrontServices {
  std::unique_ptr<Storage> storage;
  std::unique_ptr<Fonts> fonts;
  CurrentLanguage language;
  std::unique_ptr<Texts> texts;
  std::unique_ptr<LabelKit> labels;
  std::unique_ptr<EffectSounds> effects;
  std::unique_ptr<MusicPlayer> music;
  std::unique_ptr<Audio> audio;
  RandomMT random;
  qf::RandomSource* platformRandom = nullptr;

  FrontServices() = default;
  FrontServices(const FrontServices&) = delete;
  FrontServices& operator=(const FrontServices&) = delete;
  // The sound facade goes first: it stops the music and effects it drives.
  ~FrontServices() { audio.reset(); }

  // The texts and labels over the fonts, then the facade over the store.
  void finish(qf::RandomSource& random);
};

} // namespace fallingblocks

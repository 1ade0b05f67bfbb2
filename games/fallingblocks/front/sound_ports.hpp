#pragma once
// The sound facade's ports on the runtime: the packed effects played as
// runtime sound channels, and the game's music player on a sample stream.
#include "audio.hpp"

#include <modplayer/sample_stream_output.hpp>
#include <modplayer/vq_player.hpp>

#include <cstdint>
#include <memory>
#include <span>

namespace qf {
class Sound;
}

namespace fallingblocks {

class ResourceManager;

class PackedEffects final : public EffectSounds {
public:
  // Fetches the fourteen sounds once, in effect-id order.
  explicit PackedEffects(const ResourceManager& resources);
  std::unique_ptr<EffectChannel> play(int effect, int loops, double volume) override;

private:
  std::array<std::shared_ptr<qf::Sound>, Audio::EFFECT_COUNT> sounds_;
};

class StreamedMusic final : public MusicPlayer {
public:
  // Unpacks the whole container; `suspended` is read at each request of the stream.
  StreamedMusic(std::span<const std::uint8_t> container, std::function<bool()> suspended);
  ~StreamedMusic() override;
  void play(int song, int startOrder) override { player_.play(song, startOrder); }
  void shouldPlay(int song, int startOrder) override { player_.shouldPlay(song, startOrder); }
  void stop() override { player_.stop(); }
  void resume() override { player_.resume(); }
  void setZListener(std::function<void(int)> hook) override;
  void shutDown() override;
  bool isRunning() const { return output_.channel() != nullptr; }
  int songCount() const { return player_.get_num_songs(); }

private:
  modplayer::SampleStreamOutput output_;
  modplayer::VQPlayer player_;
};

} // namespace fallingblocks

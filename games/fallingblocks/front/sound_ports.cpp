/*
 * Plays effects and music through the runtime's sound classes. Effect sounds are fetched once by
 * id, and each play wraps its runtime channel for position, volume and stop. Music runs from a
 * player into a sample stream, the two joined at construction and stopped together.
 */
#include "sound_ports.hpp"

#include "res_id.hpp"
#include "resource_manager.hpp"

#include "qf/sound.hpp"

namespace fallingblocks {

namespace {

// The sound of each effect id.
constexpr std::array<int, Audio::EFFECT_COUNT> EFFECT_SOUND = {
    ResID::MP3_FXARRASTRA,          ResID::MP3_FXFISHIU,           ResID::MP3_FXGOLPEFUERTE,
    ResID::MP3_FXRELOJ,             ResID::MP3_FXSELECCIONACAMBREL, ResID::MP3_FXSELECCIONAAYUDA,
    ResID::MP3_FXVICTORIA,          ResID::MP3_FXGRUPO,            ResID::MP3_FXBONUS,
    ResID::MP3_FXPREPARADO,         ResID::MP3_FXPREPARADO2,       ResID::MP3_FXOBJETIVOS,
    ResID::MP3_FXCOLORCOMPLETO,     ResID::MP3_FXIMAN};

class RuntimeChannel final : public EffectChannel {
public:
  explicit RuntimeChannel(std::shared_ptr<qf::SoundChannel> channel) : channel_(std::move(channel)) {}
  double position() const override { return channel_->position(); }
  void setVolume(double volume) override {
    // The volume is changed in the channel's current transform, so its other settings are kept.
    qf::SoundTransform t = channel_->soundTransform();
    t.volume = volume;
    channel_->setSoundTransform(t);
  }
  void stop() override { channel_->stop(); }

private:
  std::shared_ptr<qf::SoundChannel> channel_;
};

} // namespace

PackedEffects::PackedEffects(const ResourceManager& resources) {
  for (std::size_t i = 0; i < sounds_.size(); ++i) sounds_[i] = resources.getSound(EFFECT_SOUND[i]);
}

std::unique_ptr<EffectChannel> PackedEffects::play(int effect, int loops, double volume) {
  // The effect id is the array index, so it must lie from 0 to EFFECT_COUNT - 1. A missing sound
  // or a refused channel gives null, which callers must expect.
  const auto& sound = sounds_[std::size_t(effect)];
  if (!sound) return nullptr;
  auto channel = sound->play(0, loops, {volume, 0});
  if (!channel) return nullptr;
  return std::make_unique<RuntimeChannel>(std::move(channel));
}

// output_ is declared before player_, so it is built before the player receives its address and is
// destroyed after it; connect then links them the other way.
StreamedMusic::StreamedMusic(std::span<const std::uint8_t> container, std::function<bool()> suspended)
    : output_(std::move(suspended)), player_(container, &output_) {
  output_.connect(player_);
}

StreamedMusic::~StreamedMusic() { shutDown(); }

void StreamedMusic::setZListener(std::function<void(int)> hook) { player_.setZListener(std::move(hook)); }

void StreamedMusic::shutDown() {
  player_.stop();
  output_.stop();
}

} // namespace fallingblocks

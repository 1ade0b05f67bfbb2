#pragma once
// What a channel plays: a decoded sound, or a stream filled by its handler.
#include "qf/sound.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace qf::sound_detail {

class Source {
public:
  virtual ~Source() = default;
  // Whether the next `frames` frames still have to be asked for.
  virtual bool needsData(std::size_t /*frames*/) const { return false; }
  // Asks application code for one more block (loop thread, outside mixing);
  // gives the frames it received.
  virtual std::size_t requestData() { return 0; }
  // Adds up to `frames` frames, times the gains, onto `out`; gives how many
  // it had. Fewer than asked without finished() is an underrun.
  virtual std::size_t mixInto(float* out, std::size_t frames, float leftGain, float rightGain) = 0;
  // Nothing is left to play.
  virtual bool finished() const = 0;
  virtual double positionMs() const = 0;
};

std::unique_ptr<Source> makeSoundSource(std::shared_ptr<const Sound> sound, std::int64_t startFrame,
                                        std::int64_t loops);

class StreamSource final : public Source {
public:
  explicit StreamSource(SampleHandler handler) : handler_(std::move(handler)) {}
  bool needsData(std::size_t frames) const override { return !ended_ && buffered() < frames; }
  std::size_t requestData() override;
  std::size_t mixInto(float* out, std::size_t frames, float leftGain, float rightGain) override;
  bool finished() const override { return ended_ && buffered() == 0; }
  double positionMs() const override;

private:
  std::size_t buffered() const { return (queue_.size() - head_) / 2; }
  SampleHandler handler_;
  std::vector<float> queue_; // interleaved; frames before head_ have played
  std::size_t head_ = 0;
  std::int64_t received_ = 0, played_ = 0;
  bool ended_ = false;
};

inline double framesToMs(std::int64_t frames) { return double(frames) * 1000.0 / kSoundRate; }

} // namespace qf::sound_detail

#pragma once
// Sound output: library sounds decoded to PCM, the channels that play them,
// sample-data streams filled by application code, and the one mixer.
//
// Everything here is used on the loop thread. The audio device's thread only
// copies frames the loop mixed ahead; on the manual clock no device is opened
// and each loop turn mixes exactly the frames of the time that passed.
#include "qf/domain.hpp"
#include "qf/events.hpp"
#include "qf/shared_bytes.hpp"
#include "qf/value.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace qf {

namespace sound_detail {
class Source;
class StreamSource;
class Mixer;
} // namespace sound_detail

// Output rate of every sound: frames per second, two channels of float each.
inline constexpr int kSoundRate = 44100;

struct SoundTransform {
  double volume = 1; // gain; above 1 amplifies, below 0 reads as 0
  double pan = 0;    // -1 full left .. 1 full right
};

// One playback. Dispatches Event::SOUND_COMPLETE (on the loop thread) once its
// last sample has played; never after stop() or after its domain stopped.
class SoundChannel final : public EventDispatcher, public std::enable_shared_from_this<SoundChannel> {
public:
  ~SoundChannel() override;

  const std::string& soundName() const { return name_; }
  // Milliseconds into the sound of the last mixed frame (back at the start
  // offset on each loop; a stream counts from its start). Kept after the end.
  double position() const;
  SoundTransform soundTransform() const { return transform_; }
  void setSoundTransform(const SoundTransform& t);
  void stop();
  // Until stopped or until its last sample has played.
  bool playing() const { return state_ != State::Done; }

protected:
  std::shared_ptr<const void> keepAlive() const override { return shared_from_this(); }

private:
  friend class sound_detail::Mixer;
  enum class State { Mixing, Draining, Done };
  SoundChannel(std::string name, std::unique_ptr<sound_detail::Source> source, SoundTransform t);

  std::string name_;
  std::unique_ptr<sound_detail::Source> source_;
  SoundTransform transform_;
  std::weak_ptr<Domain> domain_;
  bool hadDomain_ = false;
  State state_ = State::Mixing;
  std::int64_t endFrame_ = 0; // mixer frame after the channel's last one
};

// Decoded PCM at kSoundRate.
class Sound : public std::enable_shared_from_this<Sound> {
public:
  // Keeps the encoded bytes (WAV, OGG or MP3) of a library sound under `name`,
  // replacing an earlier entry; they are decoded on the first byName. Names
  // registered by a domain's code are seen by that domain only (before the
  // host's) and are dropped when it stops.
  static void registerBytes(const std::string& name, SharedBytes bytes);
  // Null when nothing is registered under `name` or its bytes are no sound.
  static std::shared_ptr<Sound> byName(const std::string& name);
  // Decodes now; null, with a log line, when the bytes are no sound we read.
  static std::shared_ptr<Sound> decode(const std::string& name, std::span<const std::uint8_t> bytes);

  // The samples, one or two channels interleaved (one plays on both sides):
  // a source's own 16-bit samples when it has them at kSoundRate (a mono
  // effect then holds a quarter of what it would as float stereo), float
  // otherwise. A 16-bit sample s plays as s / 32768, the float it decodes to.
  struct Pcm {
    int channels = 2;
    std::variant<std::vector<std::int16_t>, std::vector<float>> samples;
  };

  const std::string& name() const { return name_; }
  std::size_t frames() const { return frames_; }
  double length() const; // ms
  // The sample of `channel` (0 left, 1 right) at `frame`, as it plays.
  float sample(std::size_t frame, int channel) const;
  // Adds `count` frames from `first`, times the gains, onto interleaved stereo `out`.
  void addTo(float* out, std::size_t first, std::size_t count, float leftGain, float rightGain) const;

  // Plays from `startMs`, then `loops` more times from `startMs` again. Null
  // when no channel can be had (too many playing, or no audio output at all).
  std::shared_ptr<SoundChannel> play(double startMs = 0, int loops = 0, SoundTransform t = {}) const;

private:
  Sound(std::string name, Pcm pcm);
  std::string name_;
  Pcm pcm_;
  std::size_t frames_;
};

// What a sample-data handler fills: interleaved stereo frames at kSoundRate.
// A block may hold any number of frames up to kMaxFrames: they play in order,
// and the stream asks again when it runs low. Only end() ends the stream; a
// block left empty is a moment of silence, and the stream asks again soon.
class SampleBlock {
public:
  // Frames beyond this are ignored.
  static constexpr std::size_t kMaxFrames = 8192;

  // Frames the stream received before this block.
  std::int64_t position() const { return position_; }
  std::size_t frames() const { return (out_.size() - start_) / 2; }
  void write(float left, float right);
  void write(const float* interleaved, std::size_t frames);
  // The stream ends once the frames written so far, this block's included,
  // have played; its handler is not asked again.
  void end() { ended_ = true; }
  bool ended() const { return ended_; }

private:
  friend class sound_detail::StreamSource;
  SampleBlock(std::vector<float>& out, std::int64_t position)
      : out_(out), start_(out.size()), position_(position) {}
  std::vector<float>& out_;
  std::size_t start_;
  std::int64_t position_;
  bool ended_ = false;
};

using SampleHandler = Callback<SampleBlock&>;

// Sound made by application code: each playing channel calls the handler on
// the loop thread whenever it needs more frames, ahead of the device.
class SampleStream {
public:
  explicit SampleStream(SampleHandler handler) : handler_(std::move(handler)) {}
  // Null when no channel can be had, as for Sound::play.
  std::shared_ptr<SoundChannel> play(SoundTransform t = {}) const;

private:
  SampleHandler handler_;
};

struct SoundMixer {
  SoundMixer() = delete;
  // Channels that can sound at once; play() gives null beyond.
  static constexpr std::size_t kMaxChannels = 32;

  // Gain on everything that sounds (channels keep playing at 0).
  static void setVolume(double volume);
  static double volume();
  // Stops every channel; none of them completes.
  static void stopAll();
};

} // namespace qf

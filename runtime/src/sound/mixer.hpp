#pragma once
// The one mixer: sums the playing channels on the loop thread, either for the
// device (kept a little ahead of it) or, on the manual clock, for exactly the
// time that passed, and sends completion events once frames have played.
#include "device.hpp"
#include "source.hpp"

#include "qf/loop.hpp"
#include "qf/sound.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qf::sound_detail {

class Mixer {
public:
  static Mixer& instance();

  // Null when no channel can be had. `traceText` is the play line.
  std::shared_ptr<SoundChannel> start(std::string name, std::unique_ptr<Source> source, SoundTransform t,
                                      std::string_view traceText);
  void stop(SoundChannel& channel);
  void stopAll();
  // Manual clock: mixes up to now, so a change made now takes effect now.
  void catchUp();
  void setVolume(double volume);
  double volume() const { return volume_; }
  void setCapture(bool on);
  const std::vector<float>& captured() const { return captured_; }

private:
  Mixer() = default;
  static bool domainGone(const SoundChannel& channel);
  void turn();
  void keepDriven();
  bool haveDevice();
  void produce(std::int64_t frames);
  void requestStreamData(std::size_t frames);
  void mixChunk(float* out, std::size_t frames);
  void sendCompletions();
  std::int64_t manualTarget();
  std::int64_t playedFrames() const;

  std::vector<std::shared_ptr<SoundChannel>> mixing_, draining_;
  double volume_ = 1;
  std::int64_t mixed_ = 0; // frames mixed since the start
  // Manual clock: frame `baseFrame_` was mixed at `baseMs_` of Loop::playedMs().
  bool based_ = false;
  std::int64_t baseMs_ = 0, baseFrame_ = 0, lastMs_ = 0;
  bool producing_ = false;
  bool capture_ = false;
  std::vector<float> captured_, chunk_;
  Loop::PollerId poller_ = 0;
  TimerId wakeTimer_ = 0;
  std::unique_ptr<AudioDevice> device_;
  bool deviceFailed_ = false;
};

} // namespace qf::sound_detail

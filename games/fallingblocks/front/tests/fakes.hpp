/*
 * Stands in for the sound ports, the store and the random source, so that tests run without
 * devices or files. Each started effect leaves a shared state record that the facade's channel
 * writes and the test reads, and music calls are kept as text in the order they came. A test
 * steers the facade by setting a channel's position, the availability of channels or the next
 * random value.
 */
#pragma once
// Recording fakes of the sound facade's ports, a store that lives in
// memory, and a random source that gives what it is told.
#include "audio.hpp"

#include "fallingblocks/logic/storage.hpp"
#include "qf/random.hpp"

#include <memory>
#include <string>
#include <vector>

namespace fallingblocks::test {

struct ChannelState {
  int effect = 0, loops = 0;
  double volume = 0, position = 0;
  bool stopped = false;
};

class FakeEffects final : public EffectSounds {
public:
  std::vector<std::shared_ptr<ChannelState>> played;
  bool channelsAvailable = true;

  std::unique_ptr<EffectChannel> play(int effect, int loops, double volume) override {
    if (!channelsAvailable) return nullptr;
    auto state = std::make_shared<ChannelState>(ChannelState{effect, loops, volume});
    played.push_back(state);
    return std::make_unique<Channel>(state);
  }
  // Counts the plays that were explicitly stopped out; the others count as sounding, whatever
  // their position.
  std::size_t sounding() const {
    std::size_t n = 0;
    for (const auto& c : played) n += !c->stopped;
    return n;
  }

private:
  // Shares its record with the played list, so a test can read it after the facade has dropped the
  // channel. Destroying a channel does not mark it stopped: the facade has to call stop().
  class Channel final : public EffectChannel {
  public:
    explicit Channel(std::shared_ptr<ChannelState> s) : s_(std::move(s)) {}
    double position() const override { return s_->position; }
    void setVolume(double v) override { s_->volume = v; }
    void stop() override { s_->stopped = true; }

  private:
    std::shared_ptr<ChannelState> s_;
  };
};

class FakeMusic final : public MusicPlayer {
public:
  std::vector<std::string> calls;
  void play(int song, int order) override { calls.push_back("play " + std::to_string(song) + " " + std::to_string(order)); }
  void shouldPlay(int song, int order) override {
    calls.push_back("shouldPlay " + std::to_string(song) + " " + std::to_string(order));
  }
  void stop() override { calls.push_back("stop"); }
  void resume() override { calls.push_back("resume"); }
  // Leaves a trace but drops the listener, so no test gets a callback from the player.
  void setZListener(std::function<void(int)>) override { calls.push_back("zlistener"); }
  void shutDown() override { calls.push_back("shutDown"); }
};

class FixedRandom final : public qf::RandomSource {
public:
  double value = 0;
  double next() override { return value; }
};

// A store with no file: the slots live in memory from their defaults.
inline std::unique_ptr<Storage> memoryStorage() { return std::make_unique<Storage>(nullptr, "en"); }

} // namespace fallingblocks::test

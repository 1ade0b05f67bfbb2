#pragma once
// The game's only way to sound: fourteen effects, each on a channel of its
// own, four songs of the music player, the two switches the settings bar
// shows (kept in the store) and the suspended state the host hookup sets.
// Whoever makes it hands it the ports below; everyone else is lent it.
#include "sound_ids.hpp"

#include <array>
#include <functional>
#include <memory>

namespace qf {
class RandomSource;
}

namespace fallingblocks {

class Storage;

// One playback of an effect.
class EffectChannel {
public:
  virtual ~EffectChannel() = default;
  virtual double position() const = 0; // ms into the sound; kept after its end
  virtual void setVolume(double volume) = 0;
  virtual void stop() = 0;
};

// Starts effects by id; null when no channel could be had.
class EffectSounds {
public:
  virtual ~EffectSounds() = default;
  virtual std::unique_ptr<EffectChannel> play(int effect, int loops, double volume) = 0;
};

// The music player as the facade drives it.
class MusicPlayer {
public:
  virtual ~MusicPlayer() = default;
  virtual void play(int song, int startOrder) = 0;
  virtual void shouldPlay(int song, int startOrder) = 0;
  virtual void stop() = 0;
  virtual void resume() = 0;
  virtual void setZListener(std::function<void(int)> hook) = 0;
  // Ends the output now: no request for samples reaches the player after it.
  virtual void shutDown() = 0;
};

struct AudioPorts {
  Storage& storage;
  EffectSounds& effects;
  MusicPlayer& music;
  qf::RandomSource& random;
};

class Audio : public SoundIds {
public:
  // A running effect asked again before this is set to the new volume, not restarted.
  static constexpr double RESTART_AFTER_MS = 70;
  static constexpr int BONUS_LOOPS = 10000;

  // Reads the two switches from the store.
  explicit Audio(AudioPorts ports);
  // Stops the music output and every effect channel, so that nothing of
  // the module sounds or is called back once it is gone.
  ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  void suspend() { suspended_ = true; }
  void resume() { suspended_ = false; }
  bool isSuspended() const { return suspended_; }
  bool isMsxEnabled() const { return msxEnabled_; }
  bool isSfxEnabled() const { return sfxEnabled_; }
  void setMsxEnabled(bool on);
  void setSfxEnabled(bool on);

  // Ids outside the table are ignored; the volume is held to 0..100.
  void playSfx(int effect, int volume = 100);
  void stopSfx(int effect);
  // True while the effect's slot holds a channel (one that could be had).
  bool holdsChannel(int effect) const;
  void playMsx(int song);
  void setZListener(std::function<void(int)> hook);

  // Every effect channel and the music output stopped (the module's end).
  void shutDown();

private:
  AudioPorts ports_;
  bool msxEnabled_, sfxEnabled_;
  bool suspended_ = false;
  bool shutDown_ = false;
  std::array<std::unique_ptr<EffectChannel>, EFFECT_COUNT> channels_;
  std::array<double, EFFECT_COUNT> volumes_;
};

} // namespace fallingblocks

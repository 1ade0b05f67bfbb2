/*
 * Passes sound requests to the effect and music ports only as the two switches, the suspended
 * state and the shut-down state allow. Each effect id has one channel slot, which playSfx fills
 * and stopSfx empties. Shutting down is final: after it neither effects nor songs start.
 */
#include "audio.hpp"

#include "fallingblocks/logic/storage.hpp"
#include "qf/random.hpp"

#include <algorithm>

namespace fallingblocks {

namespace {
bool validEffect(int effect) { return effect >= 0 && effect < Audio::EFFECT_COUNT; }
} // namespace

Audio::Audio(AudioPorts ports)
    : ports_(ports), msxEnabled_(ports.storage.getBoolean(Storage::MSX_SETTING)),
      sfxEnabled_(ports.storage.getBoolean(Storage::SFX_SETTING)) {
  volumes_.fill(1.0);
}

Audio::~Audio() { shutDown(); }

void Audio::shutDown() {
  if (shutDown_) return;
  shutDown_ = true;
  ports_.music.shutDown();
  for (int effect = 0; effect < EFFECT_COUNT; ++effect) stopSfx(effect);
}

void Audio::setMsxEnabled(bool on) {
  // Once shut down, nothing starts the music output again.
  if (on != msxEnabled_ && !shutDown_) {
    if (on) ports_.music.resume();
    else ports_.music.stop();
  }
  msxEnabled_ = on;
  // While suspended the stored switch keeps the player's own choice.
  if (!suspended_) ports_.storage.setBoolean(Storage::MSX_SETTING, on);
}

// Unlike the music switch, this one is written to the store even while suspended.
void Audio::setSfxEnabled(bool on) {
  sfxEnabled_ = on;
  ports_.storage.setBoolean(Storage::SFX_SETTING, on);
  if (!on)
    for (int effect = 0; effect < EFFECT_COUNT; ++effect) stopSfx(effect);
}

void Audio::playSfx(int effect, int volume) {
  if (!validEffect(effect) || !sfxEnabled_ || suspended_ || shutDown_) return;
  auto& channel = channels_[std::size_t(effect)];
  // A bonus loop that was started is neither restarted nor re-levelled.
  if (effect == FX_BONUS && channel) return;
  double& setting = volumes_[std::size_t(effect)];
  setting = std::clamp(volume, 0, 100) / 100.0;
  if (channel) {
    // A repeat at 30 ms only changes the volume of the running sound; from 70 ms on, the old
    // channel is stopped and a new one takes its slot.
    if (channel->position() < RESTART_AFTER_MS) {
      channel->setVolume(setting);
      return;
    }
    channel->stop();
    channel.reset();
  }
  channel = ports_.effects.play(effect, effect == FX_BONUS ? BONUS_LOOPS : 0, setting);
}

void Audio::stopSfx(int effect) {
  if (!validEffect(effect)) return;
  auto& channel = channels_[std::size_t(effect)];
  if (!channel) return;
  channel->stop();
  channel.reset();
}

bool Audio::holdsChannel(int effect) const { return validEffect(effect) && channels_[std::size_t(effect)]; }

void Audio::playMsx(int song) {
  if (shutDown_) return;
  // In-game music starts at a varying order: a draw of 0.5 gives int(1.5), so order 1. The other
  // songs start at order 0.
  int order = song == MUSIC_INGAME ? int(ports_.random.next() * 3) : 0;
  if (msxEnabled_) ports_.music.play(song, order);
  else ports_.music.shouldPlay(song, order);
}

void Audio::setZListener(std::function<void(int)> hook) { ports_.music.setZListener(std::move(hook)); }

} // namespace fallingblocks

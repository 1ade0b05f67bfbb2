/*
 * Keeps the clip's own volume apart from the multiplier and sends their product to the channel, so
 * a fade and a slider can change independently. A fade only sets a rate; Update must be called
 * each frame to carry it out.
 */
#include "sound_clip.hpp"

#include "main_shell.hpp"

#include "qf/sound.hpp"

#include <algorithm>

namespace wordgame {

CSoundClip::CSoundClip(const std::string& name) : sound(qf::Sound::byName(name)) {}

void CSoundClip::start(double offsetMs, double volume, int loops) {
  sc = sound ? sound->play(offsetMs, loops) : nullptr;
  bPlaying = true;
  setVolume(volume);
}

void CSoundClip::play(double offsetMs, double volume) {
  if (volume == -1) volume = main::mainPtr->sfxVol * main::mainPtr->sfxVolMult;
  start(offsetMs, volume, 0);
}

void CSoundClip::loop(double offsetMs, double volume, int loops) { start(offsetMs, volume, loops); }

bool CSoundClip::setVolume(double volume) {
  if (!sc) return false;
  double clamped = std::clamp(volume, 0.0, 1.0);
  sc->setSoundTransform({clamped * volMult, 0});
  currVol = clamped;
  return clamped != volume;
}

void CSoundClip::setVolMult(double mult) {
  volMult = mult;
  setVolume(currVol);
}

void CSoundClip::stop() {
  if (sc) sc->stop();
  bPlaying = false;
}

void CSoundClip::fadeIn(double seconds) {
  timeStep = 1 / seconds;
  if (!bPlaying) start(0, 0, 0);
}

void CSoundClip::Update(double step) {
  if (timeStep == 0) return;
  // Landing exactly on 1 doesn't end the fade; the next step, which has to be clamped, does.
  if (setVolume(currVol + timeStep * step)) {
    timeStep = 0;
    if (currVol == 0) stop();
  }
}

} // namespace wordgame

/*
 * Keeps the state a run shares across its screens: the build, the shell, the sound panel, the
 * score and the sound settings. setMc needs `mc` to point at the panel; it binds the toggles there
 * and on the panel's parent, and brings them to the kept settings. From then on clicks and paly
 * read the frame of the panel's toggle, while d_Sound and d_Music carry the settings to the next
 * panel. remove undoes the binding.
 */
#include "studio/helpers.hpp"

#include "studio/sound_output.hpp"

#include "qf/input_events.hpp"

namespace QF_STUDIO_NS {

const Build* Helpers::build = &Build::mahjong();
std::weak_ptr<qf::MovieClip> Helpers::stageMc;
std::weak_ptr<qf::DisplayObjectContainer> Helpers::mc;
std::int32_t Helpers::myScore = 0;
bool Helpers::d_Sound = true;
bool Helpers::d_Music = true;
bool Helpers::Musicflag = false;
Helpers::Pair Helpers::music_;
Helpers::Pair Helpers::effects_;
qf::EventListener Helpers::musicHandler_;
qf::EventListener Helpers::effectsHandler_;

namespace {

std::string twoDigits(std::int32_t n) {
  std::string s = std::to_string(n);
  return s.size() == 1 ? "0" + s : s;
}

} // namespace

void Helpers::start(const Build& b, const std::shared_ptr<qf::MovieClip>& shell) {
  build = &b;
  stageMc = shell;
  d_Sound = true;
  d_Music = true;
  Musicflag = true;
}

bool Helpers::getClass(const std::string& name) { return SoundOutput::current().has(name); }

void Helpers::paly(const std::string& name, int loops, int kind) {
  // The effects test reads the toggle, not the flag: with no panel set
  // (before the first game screen, after remove) effects always play.
  if (kind == 1 && !mc.expired() && panelFrame(effects_) == OFF_FRAME) return;
  if (!getClass(name)) return;
  SoundOutput::current().play(name, loops);
}

// Minutes are not wrapped into hours: 125 gives "02:05" and 6000 gives "100:00".
std::string Helpers::intToTime(std::int32_t seconds) {
  return twoDigits(seconds / 60) + ":" + twoDigits(seconds % 60);
}

void Helpers::setMc() {
  auto panel = mc.lock();
  if (!panel) return;
  if (!musicHandler_) musicHandler_ = qf::EventListener([](qf::Event&) { backgroundMusic(); });
  if (!effectsHandler_) effectsHandler_ = qf::EventListener([](qf::Event&) { effectsMusic(); });
  bool handOnScreen = build->handOnScreenToggles;
  // The names cross over: d_Sound, as child and as flag, belongs to the music, and d_Music to the
  // effects.
  bindPair(music_, "d_Sound", musicHandler_, handOnScreen);
  // The handler below flips the toggle, so the pair must show off first for the call to turn it on
  // and start the song.
  showPair(music_, OFF_FRAME);
  if (d_Sound) backgroundMusic();
  bindPair(effects_, "d_Music", effectsHandler_, handOnScreen);
  showPair(effects_, OFF_FRAME);
  if (d_Music) effectsMusic();
}

// Settings stay as they are, so the next setMc can restore them.
void Helpers::remove() {
  SoundOutput::current().stopAll();
  unbindPair(effects_, effectsHandler_);
  unbindPair(music_, musicHandler_);
  mc.reset();
}

// The panel must still be alive, as setMc has checked. Its parent may hold a second toggle of the
// same name, which showPair keeps in step.
void Helpers::bindPair(Pair& pair, const char* name, const qf::EventListener& handler, bool handOnScreen) {
  auto panel = mc.lock();
  auto screen = panel->parent();
  pair.panel = panel->child<qf::MovieClip>(name);
  pair.screen = screen ? screen->child<qf::MovieClip>(name) : nullptr;
  auto bind = [&](const std::weak_ptr<qf::MovieClip>& weak, bool hand) {
    if (auto toggle = weak.lock()) {
      toggle->addEventListener(qf::MouseEvent::MOUSE_DOWN, handler);
      toggle->buttonMode = hand;
      toggle->mouseChildren = false;
    }
  };
  bind(pair.panel, true);
  bind(pair.screen, handOnScreen);
}

void Helpers::unbindPair(Pair& pair, const qf::EventListener& handler) {
  for (auto* weak : {&pair.panel, &pair.screen})
    if (auto toggle = weak->lock()) toggle->removeEventListener(qf::MouseEvent::MOUSE_DOWN, handler);
  pair = {};
}

void Helpers::showPair(const Pair& pair, int frame) {
  for (const auto* weak : {&pair.panel, &pair.screen})
    if (auto toggle = weak->lock()) toggle->gotoAndStop(frame);
}

// A toggle that is absent or gone counts as on.
int Helpers::panelFrame(const Pair& pair) {
  auto toggle = pair.panel.lock();
  return toggle ? toggle->currentFrame() : ON_FRAME;
}

void Helpers::backgroundMusic() {
  if (panelFrame(music_) == ON_FRAME) {
    showPair(music_, OFF_FRAME);
    SoundOutput::current().stopAll();
    d_Sound = Musicflag = false;
  } else {
    showPair(music_, ON_FRAME);
    SoundOutput::current().stopAll();
    // Kind 2 passes by the effects test in paly, so the song plays even with effects off.
    paly(build->gameMusic, 9999, 2);
    d_Sound = Musicflag = true;
  }
}

void Helpers::effectsMusic() {
  bool on = panelFrame(effects_) != ON_FRAME;
  showPair(effects_, on ? ON_FRAME : OFF_FRAME);
  d_Music = on;
}

} // namespace QF_STUDIO_NS

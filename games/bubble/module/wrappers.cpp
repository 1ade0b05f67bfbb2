/*
 * Connects the field's helpers to the runtime's loop, sounds and library clips. Starting a
 * GameTimer goes through NewTimer, which works the LoopTimer as its platform; each interval of the
 * loop comes back through onPlatformTick. The slider takes presses from its thumb but relies on
 * regular Update calls to move it and to end a drag.
 */
#include "wrappers.hpp"

#include "main_shell.hpp"

#include "qf/loop.hpp"
#include "qf/sound.hpp"
#include "qf/symbol_library.hpp"
#include "qf/text.hpp"
#include "qf/input_events.hpp"

#include <algorithm>

namespace bubble {

void LoopTimer::start() {
  // A running timer ignores a second start; the delay is read here, so a change made while running
  // waits for the next start.
  if (id_) return;
  id_ = qf::Loop::instance().timers().setInterval(delay_, [this] {
    ++fired_;
    // Stopping comes before the callback, so the callback may start the timer again. With a count
    // of 3 the third tick cancels the interval and still calls back; a count of 0 repeats until
    // stopped.
    if (repeatCount_ > 0 && fired_ >= repeatCount_) stop();
    onTick_();
  });
}

void LoopTimer::stop() {
  if (id_) qf::Loop::instance().timers().cancel(id_);
  id_ = 0;
}

namespace standard {

// The callback names timer_ before it is constructed, which holds because it runs on a tick, after
// start.
GameTimer::GameTimer(int delayMs, int repeatCount, std::function<void()> listener)
    : platform_([this] { timer_.onPlatformTick(); }), timer_(platform_, &GameTimer::getTimer, delayMs, repeatCount) {
  timer_.setListener(std::move(listener));
}

std::int64_t GameTimer::getTimer() { return qf::Loop::instance().clock().nowMs(); }

} // namespace standard

CSoundClip::CSoundClip(const std::string& name, bool music) : sound(qf::Sound::byName(name)), isMusic(music) {}

void CSoundClip::play(double startMs, double volume) {
  if (sound) sc = sound->play(startMs);
  currVol = volume;
  setVolume(volume);
  bPlaying = true;
}

bool CSoundClip::setVolume(double volume) {
  if (!sc) return false;
  double clamped = std::clamp(volume, 0.0, 1.0);
  currVol = clamped;
  sc->setSoundTransform({clamped, 0});
  return clamped != volume;
}

CLibraryClip::CLibraryClip(const qf::SymbolLibrary& library, const std::string& name) : mc(library.create(name)) {
  // An empty sprite stands in when the library creates nothing, so the owner can use mc without a
  // null check.
  if (!mc) mc = std::make_shared<qf::Sprite>();
  mc->x = -1000;
  mc->y = -1000;
}

bool CSlider::isAlreadyDragging = false;

CSlider::CSlider(const qf::SymbolLibrary& library, double left, double right, double y)
    : CLibraryClip(library, "ThumbTracker"), x1(left), x2(right) {
  mc->x = left;
  mc->y = y;
  isAlreadyDragging = false;
  mc->on(qf::MouseEvent::MOUSE_DOWN, [this](qf::Event&) {
    if (isAlreadyDragging) return;
    dragging = true;
    isAlreadyDragging = true;
  });
  mc->on(qf::MouseEvent::MOUSE_UP, [this](qf::Event&) {
    dragging = false;
    isAlreadyDragging = false;
  });
}

bool CSlider::Update(double pointerX) {
  if (!standard::MainDevelopment::mouseOnStage || standard::MainDevelopment::mUp) {
    // A release away from the thumb never reaches its MOUSE_UP handler, so the drag ends here. The
    // shared flag is cleared just by the slider that was dragging, leaving another one's drag
    // alone.
    if (dragging) isAlreadyDragging = false;
    dragging = false;
  }
  if (dragging) mc->x = std::clamp(pointerX, x1, x2);
  return dragging;
}

// With x1 at 100 and x2 at 300, a thumb at 150 gives 0.25; the two ends must differ.
double CSlider::GetPosition() const { return (mc->x - x1) / (x2 - x1); }

void CSlider::SetPosition(double fraction) { mc->x = x1 + fraction * (x2 - x1); }

Message::Message(const qf::Symbol& symbol) : MovieClip(symbol) {
  mouseEnabled = false;
  mouseChildren = false;
  stop();
}

void Message::showLevel(int n) {
  level = n;
  // Clears a win or game-over frame first; the old banner goes next, so repeated calls leave one.
  gotoAndStop("hide");
  if (messageLevel) removeChild(messageLevel.get());
  messageLevel = standard::MainDevelopment::thisPtr->library().requireAs<qf::Sprite>("MessageLevel");
  messageLevel->requireChild<qf::TextField>("levelText")->setText(std::to_string(n));
  addChild(messageLevel);
}

void Message::showWin() { gotoAndStop("win"); }

void Message::showGameOver() { gotoAndStop("gameOver"); }

void Message::hide() {
  if (messageLevel) removeChild(messageLevel.get());
  messageLevel = nullptr;
  gotoAndStop("hide");
}

} // namespace bubble

#pragma once
// The small classes the field stands on: the game clock's timer on the
// loop, a sound effect, a wrapped library clip, the volume slider and the
// message clip.
#include "game_timer.hpp"

#include "qf/movie_clip.hpp"
#include "qf/timers.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace qf {
class Sound;
class SoundChannel;
class SymbolLibrary;
class Symbol;
} // namespace qf

namespace bubble {

// The loop's repeating timer as NewTimer drives it.
class LoopTimer : public PlatformTimer {
public:
  explicit LoopTimer(std::function<void()> onTick) : onTick_(std::move(onTick)) {}
  ~LoopTimer() override { stop(); }
  int delay() const override { return delay_; }
  void setDelay(int ms) override { delay_ = ms; }
  int repeatCount() const override { return repeatCount_; }
  void setRepeatCount(int count) override { repeatCount_ = count; }
  void start() override;
  void stop() override;

private:
  std::function<void()> onTick_;
  int delay_ = 1, repeatCount_ = 0, fired_ = 0;
  qf::TimerId id_ = 0;
};

namespace standard {

// A timer of the game clock that never fires early.
class GameTimer {
public:
  GameTimer(int delayMs, int repeatCount, std::function<void()> listener);
  void start() { timer_.start(); }
  void stop() { timer_.stop(); }
  // The game clock: whole milliseconds since the runtime started.
  static std::int64_t getTimer();

private:
  LoopTimer platform_;
  NewTimer timer_;
};

} // namespace standard

// One sound effect: each play is a new playback; only the newest follows
// later volume changes.
class CSoundClip {
public:
  CSoundClip(const std::string& name, bool isMusic);
  void play(double startMs = 0, double volume = 1);
  // Clamps to 0..1 and applies it to the newest playback; true when it had
  // to clamp. Without a playback: nothing, false.
  bool setVolume(double volume);

private:
  std::shared_ptr<qf::Sound> sound;
  std::shared_ptr<qf::SoundChannel> sc;
  bool isMusic;
  double currVol = 1;
  bool bPlaying = false;
};

// A library clip made by name, kept out of sight until its owner places it.
class CLibraryClip {
public:
  CLibraryClip(const qf::SymbolLibrary& library, const std::string& name);
  std::shared_ptr<qf::DisplayObject> mc;
  double rot = 0;
};

// A volume slider: its thumb runs between x1 and x2 of the page.
class CSlider : public CLibraryClip {
public:
  CSlider(const qf::SymbolLibrary& library, double left, double right, double y);
  // With the pointer's x; whether the thumb is being dragged.
  bool Update(double pointerX);
  double GetPosition() const;
  void SetPosition(double fraction);
  bool dragging = false;
  static bool isAlreadyDragging;

private:
  double x1, x2;
};

// The field's message clip, the library's "Message": frames labelled
// "hide", "win" and "gameOver", and the library's "MessageLevel" banner on
// top while a level number shows.
class Message : public qf::MovieClip {
public:
  explicit Message(const qf::Symbol& symbol);
  const char* className() const override { return "Message"; }
  void showLevel(int level);
  void showWin();
  void showGameOver();
  void hide();
  int level = 0;
  std::shared_ptr<qf::Sprite> messageLevel;
};

} // namespace bubble

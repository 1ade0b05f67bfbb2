#pragma once
// The one event loop: clock, timers, work posted for a later turn, pollers
// (network, audio feed) and the frame scheduler. Everything runs on its thread.
#include "qf/clock.hpp"
#include "qf/domain.hpp"
#include "qf/timers.hpp"

#include <deque>
#include <memory>

namespace qf {

class Loop {
public:
  static Loop& instance();

  Clock& clock() { return *clock_; }
  ManualClock* manualClock() { return clock_->isManual() ? static_cast<ManualClock*>(clock_.get()) : nullptr; }
  // Swaps the clock (start-up and tests); resets timers, posted work and frames.
  void useManualClock();
  void useRealClock();

  TimerQueue& timers() { return timers_; }

  // Runs `fn` on a later turn of the loop, never inside the current call.
  void post(Callback<> fn);

  // Called once every turn (network polling, audio buffer filling).
  using PollerId = std::uint64_t;
  PollerId addPoller(Callback<> fn);
  void removePoller(PollerId id);

  // Frames: `onFrame` runs once per frame at the current rate.
  void setFrameHandler(std::function<void()> onFrame) { frameHandler_ = std::move(onFrame); }
  void setFrameRate(double fps);
  double frameRate() const { return frameRate_; }
  std::int64_t frameCount() const { return frames_; }
  // Due time of the next frame in ms.
  std::int64_t nextFrameDue() const;

  // One turn: posted work, due timers, pollers, and the frame when due.
  void runOnce();
  // Manual clock: moves time forward by `ms`, running every timer and frame
  // at its own moment for the first PLAYED_MS; the rest passes at once, after
  // which the timers that fell due fire (a repeating one once, its cadence
  // restarted) and one frame runs, as on a real clock that stalled. An
  // interrupt stops it where it is. False, with nothing run, when the clock
  // would pass MAX_CLOCK_MS.
  bool advance(std::int64_t ms);
  static constexpr std::int64_t PLAYED_MS = 10 * 60 * 1000;
  // The clock's time less what long advances passed at once: what a sound
  // device would have played, which plays nothing while its loop stalls.
  std::int64_t playedMs() const { return clock_->nowMs() - stalledMs_; }
  // Frame moments are computed in doubles: beyond 2^53 ms they stop being exact.
  static constexpr std::int64_t MAX_CLOCK_MS = std::int64_t(1) << 53;
  // Manual clock: runs `n` frames, moving time to each frame's moment.
  void runFrames(int n);
  // Earliest moment something is due (timers, frames), or -1.
  std::int64_t nextDue() const;
  // When a loop on the real clock next needs to wake, or -1: while frames run,
  // the next frame, since timers due before it run together at it (a 1 ms
  // repeating timer then costs one wake a frame, not a thousand a second).
  std::int64_t nextWake() const;
  bool hasPostedWork() const { return !posted_.empty(); }
  // For the end of a run: runs posted work, and what it posts in turn, for a
  // few turns. What unloads a module posts its close; left to the process's
  // exit, the close would run after the module's own statics are gone.
  void finishPostedWork();

  // Asks the loop to stop what it is doing (SIGINT, SIGTERM); safe to call
  // from a signal handler. Long advances and frame runs hear it at once.
  static void interrupt();
  static bool interrupted();

  void requestExit(int code = 0) { exitRequested_ = true; exitCode_ = code; }
  bool exitRequested() const { return exitRequested_; }
  int exitCode() const { return exitCode_; }

private:
  friend void dropLoopWorkOf(const Domain* domain); // the loader's, at a module's close
  Loop();
  // Back to a fresh state (with a new clock), the interrupt forgotten.
  void reset();
  void runPosted();
  void runFrameIfDue();
  std::unique_ptr<Clock> clock_;
  TimerQueue timers_;
  std::deque<Callback<>> posted_;
  std::vector<std::pair<PollerId, Callback<>>> pollers_;
  PollerId nextPoller_ = 1;
  std::function<void()> frameHandler_;
  double frameRate_ = 30;
  double frameOrigin_ = 0; // ms of frame number `framesSinceRate_` == 0
  std::int64_t framesSinceRate_ = 0;
  std::int64_t frames_ = 0;
  std::int64_t stalledMs_ = 0;
  bool exitRequested_ = false;
  int exitCode_ = 0;
};

} // namespace qf

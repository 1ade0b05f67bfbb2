#pragma once
// A repeating timer that never calls its listener early by the game clock:
// a platform tick that comes before the delay has passed re-arms the timer
// for the time still missing, and uses up no firing of a counted timer.
#include <cstdint>
#include <functional>

namespace bubble {

// The platform's repeating timer, as NewTimer drives it.
class PlatformTimer {
public:
  virtual ~PlatformTimer() = default;
  virtual int delay() const = 0;
  virtual void setDelay(int ms) = 0;
  // 0: without end.
  virtual int repeatCount() const = 0;
  virtual void setRepeatCount(int count) = 0;
  virtual void start() = 0;
  virtual void stop() = 0;
};

class NewTimer {
public:
  // `clock` is the game clock in whole milliseconds.
  NewTimer(PlatformTimer& platform, std::function<std::int64_t()> clock, int delayMs, int repeatCount = 0);

  // The one tick listener: a later one replaces it.
  void setListener(std::function<void()> listener) { listener_ = std::move(listener); }
  void start();
  void stop() { platform_.stop(); }
  // What the platform timer calls at each of its ticks.
  void onPlatformTick();

  int originalDelay() const { return originalDelay_; }
  std::int64_t adjustedStartTime() const { return adjustedStartTime_; }

private:
  PlatformTimer& platform_;
  std::function<std::int64_t()> clock_;
  std::function<void()> listener_;
  int originalDelay_, originalRepeatCount_;
  std::int64_t adjustedStartTime_ = 0;
};

} // namespace bubble

/*
 * Checks each platform tick against the game clock, and either calls the listener or re-arms for
 * the remainder: with a delay of 1000, a tick at 990 waits 10 ms more.
 */
#include "game_timer.hpp"

#include <algorithm>

namespace bubble {

NewTimer::NewTimer(PlatformTimer& platform, std::function<std::int64_t()> clock, int delayMs, int repeatCount)
    : platform_(platform), clock_(std::move(clock)), originalDelay_(delayMs), originalRepeatCount_(repeatCount) {
  platform_.setDelay(delayMs);
  platform_.setRepeatCount(repeatCount);
}

void NewTimer::start() {
  adjustedStartTime_ = clock_();
  platform_.start();
}

void NewTimer::onPlatformTick() {
  std::int64_t elapsed = clock_() - adjustedStartTime_;
  if (elapsed >= originalDelay_) {
    adjustedStartTime_ = clock_();
    if (platform_.delay() != originalDelay_) {
      platform_.setDelay(originalDelay_);
      platform_.stop();
      platform_.start();
    }
    // The listener runs last, so a stop() from inside it is not undone by the restart above.
    if (listener_) listener_();
    return;
  }
  platform_.stop();
  platform_.setDelay(std::max<int>(1, int(originalDelay_ - elapsed)));
  // The early tick used up one firing, so one is added back; 0 means endless and must stay 0.
  if (originalRepeatCount_ > 0) platform_.setRepeatCount(platform_.repeatCount() + 1);
  platform_.start();
}

} // namespace bubble

/*
 * Repeats a callback from one-shot timers, each set when the one before it fires.
 */
#include "tick_clock.hpp"

#include "qf/loop.hpp"

namespace mahjong_game {

void TickClock::start() {
  stop();
  startMs_ = qf::Loop::instance().clock().nowMs();
  ticks_ = 0;
  schedule();
}

void TickClock::stop() {
  if (timer_) qf::Loop::instance().timers().cancel(timer_);
  timer_ = 0;
}

void TickClock::schedule() {
  // Rounds up to whole milliseconds from the start: ticks 1, 2 and 3 fall due at 34, 67 and 100
  // ms. A late tick shortens the next delay.
  std::int64_t due = startMs_ + ((ticks_ + 1) * 1000 + TICKS_PER_SECOND - 1) / TICKS_PER_SECOND;
  std::int64_t delay = due - qf::Loop::instance().clock().nowMs();
  timer_ = qf::Loop::instance().timers().setTimeout(delay > 0 ? delay : 0, [this] {
    ++ticks_;
    // Scheduled before the callback, so that a callback that stops the clock cancels the new
    // timer.
    schedule();
    onTick_();
  }, this);
}

} // namespace mahjong_game

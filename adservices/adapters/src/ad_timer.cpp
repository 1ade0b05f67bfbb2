/*
 * Runs a callback on the event loop's timer queue, once or repeatedly; the id of the queued timer
 * is the state that start, stop and running share, and zero means none.
 */
#include "ads/adapters/ad_timer.hpp"

#include "qf/domain.hpp"
#include "qf/loop.hpp"

namespace ads {

AdTimer::AdTimer(std::int64_t periodMs, bool repeating, std::function<void()> onFire)
    : periodMs_(periodMs), repeating_(repeating), onFire_(std::move(onFire)) {}

AdTimer::~AdTimer() { stop(); }

bool AdTimer::running() const { return id_ != 0 && qf::Loop::instance().timers().pending(id_); }

void AdTimer::start() {
  if (running()) return;
  qf::Domain::Scope hostCode(nullptr);
  qf::TimerQueue& timers = qf::Loop::instance().timers();
  auto fire = [this] {
    // Cleared first, so onFire_ may call start() again.
    if (!repeating_) id_ = 0;
    onFire_();
  };
  id_ = repeating_ ? timers.setInterval(periodMs_, fire, this) : timers.setTimeout(periodMs_, fire, this);
}

void AdTimer::stop() {
  if (id_ != 0) qf::Loop::instance().timers().cancel(id_);
  id_ = 0;
}

} // namespace ads

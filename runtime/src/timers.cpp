/*
 * Keeps one-shot and repeating timers in two maps that must change together: timers_ holds each
 * timer by id, and order_ sorts the ids by due time, then id. Ids grow with each add, so timers
 * due at the same moment fire in the order they were set. runDue takes due entries from order_,
 * updates both maps and only then calls the callback, which may itself add or cancel timers.
 */
#include "qf/timers.hpp"

#include "qf/loop.hpp"

#include <vector>

namespace qf {

std::int64_t TimerQueue::now() const { return Loop::instance().clock().nowMs(); }

TimerId TimerQueue::add(std::int64_t due, std::int64_t interval, Callback<> fn, const void* owner) {
  TimerId id = nextId_++;
  timers_.emplace(id, Timer{due, interval, std::move(fn), owner});
  order_.emplace(std::make_pair(due, id), id);
  return id;
}

TimerId TimerQueue::setTimeout(std::int64_t delayMs, Callback<> fn, const void* owner) {
  return add(now() + std::max<std::int64_t>(0, delayMs), 0, std::move(fn), owner);
}

TimerId TimerQueue::setInterval(std::int64_t intervalMs, Callback<> fn, const void* owner) {
  // At least 1 ms, because runDue treats an interval of 0 as a one-shot.
  std::int64_t interval = std::max<std::int64_t>(1, intervalMs);
  return add(now() + interval, interval, std::move(fn), owner);
}

bool TimerQueue::cancel(TimerId id) {
  auto it = timers_.find(id);
  if (it == timers_.end()) return false;
  // The key is rebuilt from the stored due time, so a change to Timer::due must always come with a
  // new order_ entry.
  order_.erase(std::make_pair(it->second.due, id));
  timers_.erase(it);
  return true;
}

void TimerQueue::cancelOwner(const void* owner) {
  // Ids are gathered first because cancel erases from timers_ and would invalidate the loop's
  // iterator.
  std::vector<TimerId> ids;
  for (auto& [id, t] : timers_)
    if (t.owner == owner) ids.push_back(id);
  for (auto id : ids) cancel(id);
}

void TimerQueue::cancelDomain(const Domain* domain) {
  std::vector<TimerId> ids;
  for (auto& [id, t] : timers_)
    if (t.fn.belongsTo(domain) || !t.fn) ids.push_back(id);
  for (auto id : ids) cancel(id);
}

std::int64_t TimerQueue::nextDue() const { return order_.empty() ? -1 : order_.begin()->first.first; }

void TimerQueue::runDue(std::int64_t nowMs) {
  // Only timers due before this call started fire now; ones set by a callback
  // wait for the next turn even when already due.
  TimerId limit = nextId_;
  std::vector<TimerId> firedRepeats;
  while (!order_.empty()) {
    auto first = order_.begin();
    if (first->first.first > nowMs) break;
    TimerId id = first->second;
    if (id >= limit || std::find(firedRepeats.begin(), firedRepeats.end(), id) != firedRepeats.end()) {
      // Set or rescheduled during this call: look past it.
      auto it = std::find_if(order_.begin(), order_.end(), [&](const auto& e) {
        return e.first.first <= nowMs && e.second < limit &&
               std::find(firedRepeats.begin(), firedRepeats.end(), e.second) == firedRepeats.end();
      });
      if (it == order_.end() || it->first.first > nowMs) break;
      first = it;
      id = it->second;
    }
    order_.erase(first);
    Timer& t = timers_.at(id);
    // A copy, since the timer may be erased below, or cancelled by the callback itself while it
    // runs.
    Callback<> fn = t.fn;
    if (t.interval > 0) {
      // Keep the cadence; if far behind (a stalled real clock), restart from now.
      t.due += t.interval;
      // With interval 10 and due 100, a call at 115 leaves 110, which waits for the next call; a
      // call at 120 jumps to 130.
      if (t.due <= nowMs - t.interval) t.due = nowMs + t.interval;
      order_.emplace(std::make_pair(t.due, id), id);
      firedRepeats.push_back(id);
    } else {
      timers_.erase(id);
    }
    fn();
  }
}

} // namespace qf

#pragma once
// One-shot and repeating timers on the loop's clock, cancellable, owner-tagged.
#include "qf/domain.hpp"

#include <cstdint>
#include <map>
#include <unordered_map>

namespace qf {

using TimerId = std::uint64_t;

class TimerQueue {
public:
  // `owner` groups timers so they can be cancelled together (null: no owner).
  TimerId setTimeout(std::int64_t delayMs, Callback<> fn, const void* owner = nullptr);
  TimerId setInterval(std::int64_t intervalMs, Callback<> fn, const void* owner = nullptr);
  bool cancel(TimerId id);
  void cancelOwner(const void* owner);
  bool pending(TimerId id) const { return timers_.count(id) != 0; }
  std::size_t size() const { return timers_.size(); }

  // Due time of the earliest timer, or -1 when there is none.
  std::int64_t nextDue() const;
  // Fires every timer due at `nowMs`, earliest first, equal times in the order
  // they were set. A repeating timer fires at most once per call.
  void runDue(std::int64_t nowMs);

private:
  friend void dropLoopWorkOf(const Domain* domain);
  void cancelDomain(const Domain* domain);
  struct Timer {
    std::int64_t due, interval; // interval 0: one-shot
    Callback<> fn;
    const void* owner;
  };
  TimerId add(std::int64_t due, std::int64_t interval, Callback<> fn, const void* owner);
  std::int64_t now() const;

  TimerId nextId_ = 1;
  std::unordered_map<TimerId, Timer> timers_;
  std::multimap<std::pair<std::int64_t, TimerId>, TimerId> order_; // (due, seq) -> id
};

} // namespace qf

#pragma once
// A timer as the adapters use it: started, it fires after its full period
// (and again each period when repeating) until stopped; starting one that
// runs changes nothing.
#include <cstdint>
#include <functional>

namespace ads {

class AdTimer {
public:
  AdTimer(std::int64_t periodMs, bool repeating, std::function<void()> onFire);
  ~AdTimer();
  AdTimer(const AdTimer&) = delete;
  AdTimer& operator=(const AdTimer&) = delete;

  void start();
  void stop();
  bool running() const;

private:
  std::int64_t periodMs_;
  bool repeating_;
  std::function<void()> onFire_;
  std::uint64_t id_ = 0;
};

} // namespace ads

#pragma once
// The game screen's interval timer: 30 ticks a second, 100 / 3 ms apart.
// Whole-millisecond timers would drift; each tick is set for the moment
// its number falls due since the start, so a second holds exactly 30.
#include "qf/domain.hpp"
#include "qf/timers.hpp"

#include <cstdint>

namespace mahjong_game {

class TickClock {
public:
  static constexpr int TICKS_PER_SECOND = 30;
  explicit TickClock(qf::Callback<> onTick) : onTick_(std::move(onTick)) {}
  ~TickClock() { stop(); }
  TickClock(const TickClock&) = delete;
  TickClock& operator=(const TickClock&) = delete;

  void start();
  void stop();
  bool running() const { return timer_ != 0; }

private:
  void schedule();

  qf::Callback<> onTick_;
  qf::TimerId timer_ = 0;
  std::int64_t startMs_ = 0;
  std::int64_t ticks_ = 0;
};

} // namespace mahjong_game

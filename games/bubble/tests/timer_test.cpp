// The game clock's timer: never early, counted firings kept, one listener.
#include "game_timer.hpp"

#include <gtest/gtest.h>

namespace {

using bubble::NewTimer;

// A platform timer that ticks when the test says and records how it was driven.
struct FakePlatformTimer : bubble::PlatformTimer {
  // Holds what the timer under test sets. Nothing here ticks by itself, so the delay and repeat
  // count can be read between ticks.
  int delay_ = 0, repeat = 0, starts = 0, stops = 0;
  bool running = false;
  int delay() const override { return delay_; }
  void setDelay(int ms) override { delay_ = ms; }
  int repeatCount() const override { return repeat; }
  void setRepeatCount(int count) override { repeat = count; }
  void start() override {
    ++starts;
    running = true;
  }
  void stop() override {
    ++stops;
    running = false;
  }
};

struct TimerRig {
  FakePlatformTimer platform;
  std::int64_t now = 0;
  int calls = 0;
  NewTimer timer;
  // The timer is built on the platform and reads the rig's clock through a captured pointer, so
  // the platform is declared before it and a rig must stay where it was made.
  TimerRig(int delay, int count) : timer(platform, [this] { return now; }, delay, count) {
    timer.setListener([this] { ++calls; });
  }
  void tickAt(std::int64_t t) {
    // The clock is set first, because the timer decides from it whether the tick is early.
    now = t;
    timer.onPlatformTick();
  }
};

TEST(BubbleTimerTest, AnEarlyTickReArmsForTheTimeMissingThenTheDelayIsRestored) {
  TimerRig rig(1000, 0);
  rig.timer.start();
  rig.tickAt(990);
  EXPECT_EQ(rig.calls, 0);
  // 10 ms are missing at 990, so the next tick is asked for after just that time.
  EXPECT_EQ(rig.platform.delay_, 10);
  EXPECT_TRUE(rig.platform.running);
  rig.tickAt(1000);
  EXPECT_EQ(rig.calls, 1);
  EXPECT_EQ(rig.platform.delay_, 1000);
  // The next period counts from this firing, which is why 1999 is 1 ms early and 2000 is on time.
  EXPECT_EQ(rig.timer.adjustedStartTime(), 1000);
  rig.tickAt(1999);
  EXPECT_EQ(rig.calls, 1);
  EXPECT_EQ(rig.platform.delay_, 1) << "never less than 1 ms";
  rig.tickAt(2000);
  EXPECT_EQ(rig.calls, 2);
}

TEST(BubbleTimerTest, ACountedTimerWithEarlyTicksFiresAsOftenAsAskedAndAOneMillisecondTimerAtEveryLaterTick) {
  TimerRig counted(100, 3);
  counted.timer.start();
  counted.tickAt(50);
  // The platform counts early ticks as well, so its limit goes up from 3 to 4 to leave three real
  // firings.
  EXPECT_EQ(counted.platform.repeat, 4) << "the early tick used up no firing";
  counted.tickAt(100);
  counted.tickAt(200);
  counted.tickAt(300);
  EXPECT_EQ(counted.calls, 3);

  TimerRig fast(1, 0);
  fast.timer.start();
  for (std::int64_t t : {1, 2, 2, 5, 6}) fast.tickAt(t);
  // Ticks at 1, 2, 5 and 6 fire. The gap from 2 to 5 gives one firing, with no catching up.
  EXPECT_EQ(fast.calls, 4) << "a second tick in the same millisecond is early";
}

TEST(BubbleTimerTest, ASecondListenerReplacesTheFirst) {
  TimerRig rig(10, 0);
  int second = 0;
  // The rig has already set its own listener, which must hear nothing from here on.
  rig.timer.setListener([&] { ++second; });
  rig.timer.start();
  rig.tickAt(10);
  EXPECT_EQ(rig.calls, 0);
  EXPECT_EQ(second, 1);
}

} // namespace

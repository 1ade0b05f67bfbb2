#include "qf/loop.hpp"

#include "qf/internal/unload.hpp"

#include <algorithm>
#include <cmath>
#include <csignal>

namespace qf {
namespace {
volatile std::sig_atomic_t interruptFlag = 0;
} // namespace

void Loop::interrupt() { interruptFlag = 1; }
bool Loop::interrupted() { return interruptFlag != 0; }

Loop& Loop::instance() {
  static Loop loop;
  return loop;
}

Loop::Loop() : clock_(std::make_unique<RealClock>()) {}

void Loop::reset() {
  timers_ = TimerQueue();
  posted_.clear();
  pollers_.clear();
  frameHandler_ = nullptr;
  frameRate_ = 30;
  frames_ = 0;
  framesSinceRate_ = 0;
  frameOrigin_ = double(clock_->nowMs());
  stalledMs_ = 0;
  exitRequested_ = false;
  exitCode_ = 0;
  interruptFlag = 0;
}

void Loop::useManualClock() {
  clock_ = std::make_unique<ManualClock>();
  reset();
}

void Loop::useRealClock() {
  clock_ = std::make_unique<RealClock>();
  reset();
}

void Loop::post(Callback<> fn) { posted_.push_back(std::move(fn)); }

Loop::PollerId Loop::addPoller(Callback<> fn) {
  pollers_.emplace_back(nextPoller_, std::move(fn));
  return nextPoller_++;
}

void Loop::removePoller(PollerId id) {
  std::erase_if(pollers_, [&](const auto& p) { return p.first == id; });
}

void Loop::setFrameRate(double fps) {
  if (!(fps > 0)) return;
  // The next frame keeps its moment; the new rate applies after it.
  // Frame k after the origin falls at origin + k * period.
  double next = double(nextFrameDue());
  frameRate_ = std::min(fps, 1000.0);
  frameOrigin_ = next;
  framesSinceRate_ = 0;
}

std::int64_t Loop::nextFrameDue() const {
  return std::int64_t(std::ceil(frameOrigin_ + framesSinceRate_ * (1000.0 / frameRate_) - 1e-9));
}

std::int64_t Loop::nextDue() const {
  std::int64_t t = timers_.nextDue();
  std::int64_t f = frameHandler_ ? nextFrameDue() : -1;
  if (t < 0) return f;
  if (f < 0) return t;
  return std::min(t, f);
}

std::int64_t Loop::nextWake() const { return frameHandler_ ? nextFrameDue() : timers_.nextDue(); }

void Loop::runPosted() {
  std::size_t n = posted_.size();
  for (std::size_t i = 0; i < n && !posted_.empty(); ++i) {
    Callback<> fn = std::move(posted_.front());
    posted_.pop_front();
    fn();
  }
}

void Loop::finishPostedWork() {
  for (int turn = 0; turn < 16 && hasPostedWork(); ++turn) runPosted();
}

void Loop::runFrameIfDue() {
  if (!frameHandler_) return;
  std::int64_t now = clock_->nowMs();
  if (now < nextFrameDue()) return;
  ++framesSinceRate_;
  // A real clock that fell behind skips the frames it missed.
  if (nextFrameDue() <= now - std::int64_t(1000.0 / frameRate_)) {
    frameOrigin_ = double(now);
    framesSinceRate_ = 1;
  }
  ++frames_;
  auto handler = frameHandler_;
  handler();
}

void Loop::runOnce() {
  runPosted();
  timers_.runDue(clock_->nowMs());
  // A poller that one before it removed this turn (its owner may be gone) is skipped.
  auto pollers = pollers_;
  for (auto& poller : pollers) {
    PollerId id = poller.first;
    if (std::any_of(pollers_.begin(), pollers_.end(), [&](const auto& p) { return p.first == id; })) poller.second();
  }
  runFrameIfDue();
}

bool Loop::advance(std::int64_t ms) {
  ManualClock* manual = manualClock();
  if (!manual) return true;
  ms = std::max<std::int64_t>(0, ms);
  if (ms > MAX_CLOCK_MS - manual->nowMs()) return false;
  std::int64_t target = manual->nowMs() + ms;
  // Past its first stretch an advance stalls, as a real clock does: the time
  // left passes at once, then the timers that fell due fire (a repeating one
  // once) and one frame runs. Otherwise a long advance costs a turn for every
  // frame and tick on the way, and an hour of 1 ms ticks would never end.
  std::int64_t playedUntil = manual->nowMs() + std::min(ms, PLAYED_MS);
  runOnce();
  // Work posted at a moment runs at that moment, before time moves on; the
  // bound stops work that keeps posting itself from stalling the clock.
  int postedTurns = 0;
  while (!exitRequested_) {
    if (interrupted()) return true;
    if (!posted_.empty() && postedTurns++ < 10000) {
      runOnce();
      continue;
    }
    postedTurns = 0;
    std::int64_t next = nextDue();
    if (next < 0 || next > playedUntil) break;
    manual->set(std::max(next, manual->nowMs()));
    runOnce();
  }
  if (ms > PLAYED_MS) stalledMs_ += target - playedUntil;
  manual->set(target);
  runOnce();
  return true;
}

void Loop::runFrames(int n) {
  ManualClock* manual = manualClock();
  if (!manual) return;
  for (int i = 0; i < n && !exitRequested_ && !interrupted(); ++i) {
    std::int64_t due = nextFrameDue();
    advance(std::max<std::int64_t>(0, due - manual->nowMs()));
  }
}

void dropLoopWorkOf(const Domain* d) {
  Loop& loop = Loop::instance();
  loop.timers_.cancelDomain(d);
  std::erase_if(loop.posted_, [&](const Callback<>& c) { return c.belongsTo(d); });
  std::erase_if(loop.pollers_, [&](const auto& p) { return p.second.belongsTo(d); });
}

} // namespace qf

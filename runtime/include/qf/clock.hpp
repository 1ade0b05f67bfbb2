#pragma once
// Millisecond clocks: the real one, and a manual one that moves only when told.
#include <chrono>
#include <cstdint>

namespace qf {

class Clock {
public:
  virtual ~Clock() = default;
  // Milliseconds since the clock started.
  virtual std::int64_t nowMs() const = 0;
  virtual bool isManual() const { return false; }
};

class RealClock final : public Clock {
public:
  RealClock() : start_(std::chrono::steady_clock::now()) {}
  std::int64_t nowMs() const override {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_).count();
  }

private:
  std::chrono::steady_clock::time_point start_;
};

class ManualClock final : public Clock {
public:
  std::int64_t nowMs() const override { return now_; }
  bool isManual() const override { return true; }
  void set(std::int64_t ms) { now_ = ms; }

private:
  std::int64_t now_ = 0;
};

} // namespace qf

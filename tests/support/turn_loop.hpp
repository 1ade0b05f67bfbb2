#pragma once
// Drives the loop while a test waits for network results: turns it and
// sleeps on the sockets of requests in flight in between, until `done` holds
// or `limit` of real time went by (I/O waiting, not timing).
#include "qf/http.hpp"
#include "qf/loop.hpp"

#include <chrono>
#include <functional>

namespace qf::fake {

inline bool turnLoopUntil(const std::function<bool()>& done,
                          std::chrono::milliseconds limit = std::chrono::seconds(5)) {
  auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    Loop::instance().runOnce();
    HttpRequest::waitForActivity(20);
  }
  return true;
}

// `n` turns, each waiting briefly on the sockets: lets anything that would
// (wrongly) arrive do so.
inline void turnLoop(int n) {
  for (int i = 0; i < n; ++i) {
    Loop::instance().runOnce();
    HttpRequest::waitForActivity(5);
  }
}

} // namespace qf::fake

#pragma once
// The slide-match module's constants and its two random draws. Every draw
// takes the one random source of the game screen, so that a seeded source
// replays a whole run.
#include "qf/random.hpp"

#include <cstddef>
#include <vector>

namespace slidematch {

// The board: 8 by 8 cells at a pitch of 59 pixels, colours 1 to 7.
constexpr int COLS = 8, ROWS = 8;
constexpr int PITCH = 59;
constexpr int EMPTY = 8;

struct Config {
  static constexpr int num = 7;
  // 150 seconds of 30 ticks.
  static constexpr int time_first = 4500;
  static constexpr int time_step = 0;
  static constexpr int task_first = 10;
  static constexpr int task_step = 10;

  // A colour, 1 to 7, all equally likely.
  static int getInt(qf::RandomSource& random) { return int(num * random.next() + 1); }

  // A random permutation; `list` is left empty.
  template <class T> static std::vector<T> disorder(std::vector<T>& list, qf::RandomSource& random) {
    std::vector<T> out;
    out.reserve(list.size());
    while (!list.empty()) {
      auto i = std::size_t(double(list.size()) * random.next());
      out.push_back(list[i]);
      list.erase(list.begin() + std::ptrdiff_t(i));
    }
    return out;
  }
};

} // namespace slidematch

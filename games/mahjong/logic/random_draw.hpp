#pragma once
// Random draws of the board: a uniform r in [0, 1) from the source the
// board is handed, and int(n x r) to pick one of n.
#include "qf/random.hpp"

#include <cstddef>
#include <vector>

namespace mahjong {

inline std::size_t pick(qf::RandomSource& random, std::size_t n) {
  auto k = static_cast<std::size_t>(double(n) * random.next());
  return k < n ? k : n - 1;
}

// A random permutation: takes out the element at int(length x r) until
// the input is empty, appending each to the result. The input is left empty.
template <class T> std::vector<T> disorder(qf::RandomSource& random, std::vector<T>& list) {
  std::vector<T> out;
  out.reserve(list.size());
  while (!list.empty()) {
    std::size_t k = pick(random, list.size());
    out.push_back(std::move(list[k]));
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(k));
  }
  return out;
}

} // namespace mahjong

#pragma once
// List helpers of the mediation.
#include "qf/random.hpp"

#include <cstddef>
#include <utility>
#include <vector>

namespace ads {

struct Utility {
  // Sattolo's form of the Knuth shuffle: the swap partner j of place i is
  // drawn from below i only, never i itself, so every element leaves its
  // place and the result is one cycle (two elements are always swapped).
  template <class T> static void shuffleKnuth(std::vector<T>& list, qf::RandomSource& random) {
    for (std::size_t i = list.size(); i-- > 1;) {
      auto j = static_cast<std::size_t>(random.next() * double(i));
      if (j >= i) j = i - 1;
      std::swap(list[i], list[j]);
    }
  }
};

} // namespace ads

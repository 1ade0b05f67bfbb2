#pragma once

#include "modplayer/fixed_point.hpp"

namespace fallingblocks::modplayer {

// Base-2 logarithm and power of two in 15-bit fixed point, from 129-entry tables over one octave.
class LogTable {
public:
    // log2(n) in fixed point for a plain positive integer n; n <= 0 gives the smallest integer.
    static int log_2(int n);
    // 2^(x / 32768) in fixed point; saturates to 0 below an integer part of -16 and to the
    // largest integer above 15.
    static int raise_2(int x);

private:
    static int eval_table(const int* table, int x);
};

}  // namespace fallingblocks::modplayer

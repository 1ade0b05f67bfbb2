/*
 * Pins down the fixed-point logarithm and power functions, in which 32768 stands for one octave in
 * the exponent and for 1.0 in the power, including their limits at both ends of the int range.
 */
#include <modplayer/log_table.hpp>

#include <gtest/gtest.h>

#include <limits>

namespace fallingblocks::modplayer {
namespace {

TEST(LogTable, LogarithmOfIntegers) {
    struct Case {
        int n;
        int log;
    };
    for (const Case c : {Case{1, 0}, {2, 32768}, {3, 51936}, {32768, 491520}, {29024, 485783}, {8363, 426959},
                         {1712, 351976}, {44100, 505559}, {32, 163840}, {1 << 30, 30 * 32768}}) {
        EXPECT_EQ(LogTable::log_2(c.n), c.log) << "log_2(" << c.n << ")";
    }
}

TEST(LogTable, PowerOfTwo) {
    struct Case {
        int x;
        int power;
    };
    // The result is 32768 * 2^(x / 32768), rounded down. The largest input that fits is 16 * 32768
    // - 1; at -16 * 32768 the result would be 0.5, hence 0.
    for (const Case c : {Case{0, 32768}, {32768, 65536}, {-32768, 16384}, {-1, 32767}, {16 * 32768 - 1, 65534 * 32768},
                         {-16 * 32768, 0}}) {
        EXPECT_EQ(LogTable::raise_2(c.x), c.power) << "raise_2(" << c.x << ")";
    }
}

TEST(LogTable, OutOfRangeInputsSaturate) {
    EXPECT_EQ(LogTable::log_2(0), std::numeric_limits<int>::min());
    EXPECT_EQ(LogTable::log_2(-7), std::numeric_limits<int>::min());
    // 2^16 * 32768 is 2^31, one more than an int can hold.
    EXPECT_EQ(LogTable::raise_2(16 * 32768), std::numeric_limits<int>::max());
    EXPECT_EQ(LogTable::raise_2(std::numeric_limits<int>::max()), std::numeric_limits<int>::max());
    EXPECT_EQ(LogTable::raise_2(-17 * 32768), 0);
    EXPECT_EQ(LogTable::raise_2(std::numeric_limits<int>::min()), 0);
}

}  // namespace
}  // namespace fallingblocks::modplayer

/*
 * Computes base-2 logarithms and powers in integer arithmetic. Both functions split the number
 * into a whole exponent and a fraction, look the fraction up in a table of 128 steps and
 * interpolate. log_2 takes a plain integer and returns fixed point, while raise_2 takes and
 * returns fixed point.
 */
#include "modplayer/log_table.hpp"

#include <array>
#include <limits>

namespace fallingblocks::modplayer {
namespace {

// 32768 * 2^(i/128), rounded down.
constexpr std::array<int, 129> exp_2_table = {
    32768, 32945, 33124, 33304, 33485, 33667, 33850, 34033, 34218, 34404, 34591, 34779,
    34968, 35157, 35348, 35540, 35733, 35927, 36122, 36319, 36516, 36714, 36913, 37114,
    37315, 37518, 37722, 37926, 38132, 38339, 38548, 38757, 38967, 39179, 39392, 39606,
    39821, 40037, 40254, 40473, 40693, 40914, 41136, 41359, 41584, 41810, 42037, 42265,
    42494, 42725, 42957, 43190, 43425, 43661, 43898, 44136, 44376, 44617, 44859, 45103,
    45347, 45594, 45841, 46090, 46340, 46592, 46845, 47099, 47355, 47612, 47871, 48131,
    48392, 48655, 48919, 49185, 49452, 49720, 49990, 50262, 50535, 50809, 51085, 51362,
    51641, 51922, 52204, 52487, 52772, 53059, 53347, 53636, 53928, 54220, 54515, 54811,
    55108, 55408, 55709, 56011, 56315, 56621, 56928, 57238, 57548, 57861, 58175, 58491,
    58809, 59128, 59449, 59772, 60096, 60423, 60751, 61081, 61412, 61746, 62081, 62418,
    62757, 63098, 63440, 63785, 64131, 64479, 64830, 65182, 65536,
};

// 32768 * log2(1 + i/128), rounded down.
constexpr std::array<int, 129> log_2_table = {
    0, 367, 732, 1095, 1454, 1811, 2165, 2517, 2865, 3212, 3556, 3897,
    4236, 4572, 4906, 5238, 5568, 5895, 6220, 6542, 6863, 7181, 7497, 7812,
    8124, 8434, 8742, 9048, 9352, 9654, 9954, 10252, 10548, 10843, 11136, 11427,
    11716, 12003, 12289, 12573, 12855, 13136, 13414, 13692, 13967, 14241, 14514, 14785,
    15054, 15322, 15588, 15853, 16117, 16378, 16639, 16898, 17156, 17412, 17667, 17920,
    18172, 18423, 18673, 18921, 19168, 19413, 19657, 19900, 20142, 20383, 20622, 20860,
    21097, 21333, 21568, 21801, 22034, 22265, 22495, 22724, 22952, 23178, 23404, 23628,
    23852, 24074, 24296, 24516, 24736, 24954, 25171, 25388, 25603, 25817, 26031, 26243,
    26455, 26665, 26875, 27084, 27292, 27499, 27705, 27910, 28114, 28317, 28520, 28721,
    28922, 29122, 29321, 29519, 29716, 29913, 30109, 30304, 30498, 30691, 30884, 31076,
    31267, 31457, 31646, 31835, 32023, 32210, 32397, 32582, 32768,
};

constexpr int TABLE_SHIFT = 7;
// The top 7 bits of a fraction select the table entry, and the bits left over place it between two
// entries.
constexpr int INTERP_SHIFT = FP_SHIFT - TABLE_SHIFT;
constexpr int INTERP_MASK = (1 << INTERP_SHIFT) - 1;

}  // namespace

// Expects x from 0 to just below FP_ONE; the 129th entry is there for table[k + 1] at the last
// step. In the power table, x = 128 gives k = 0 and r = 128, so 32768 + ((177 * 128) >> 8) =
// 32856.
int LogTable::eval_table(const int* table, int x) {
    const int k = x >> INTERP_SHIFT;
    const int r = x & INTERP_MASK;
    return table[k] + (((table[k + 1] - table[k]) * r) >> INTERP_SHIFT);
}

int LogTable::log_2(int n) {
    // The logarithm of zero or less is minus infinity; the smallest integer stands in for it
    // instead of normalising for ever.
    if (n <= 0) return std::numeric_limits<int>::min();
    // Shifts n into the range from FP_ONE to just below twice that, with e tracking the exponent.
    // For n = 3, 14 shifts give 49152 and e = 1; the table gives 19168 for the half, and 32768 +
    // 19168 = 51936 is about 1.585.
    int e = FP_SHIFT;
    while (n < FP_ONE) {
        n <<= 1;
        --e;
    }
    while (n >= 2 * FP_ONE) {
        n >>= 1;
        ++e;
    }
    return FP_ONE * e + eval_table(log_2_table.data(), n - FP_ONE);
}

int LogTable::raise_2(int x) {
    // The shift rounds down and the mask below gives a fraction of 0 or more, so negative x works
    // too: -16384 splits into -1 and one half.
    const int whole = x >> FP_SHIFT;
    // Outside -16..15 the shift below would be out of range: below one half of the smallest unit
    // the result is 0, at 2^31 and beyond it is the largest integer.
    if (whole < -16) return 0;
    if (whole > 15) return std::numeric_limits<int>::max();
    const int m = eval_table(exp_2_table.data(), x & FP_MASK);
    // Multiplied first so that a single right shift serves positive and negative exponents. For
    // -16384, m is 46340 and the shift is 16, giving 23170, about 0.707. The product fits an int
    // because m stays below 65536.
    return (m * FP_ONE) >> (FP_SHIFT - whole);
}

}  // namespace fallingblocks::modplayer

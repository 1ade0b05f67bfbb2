/*
 * Holds a curve of points over ticks, steps a position along it and gives the value there. Ticks
 * start at 0 and strictly increase, which set_point enforces and calculate_ampl relies on when it
 * divides by their distance.
 */
#include "modplayer/envelope.hpp"

#include "modplayer/debug_log.hpp"
#include "modplayer/fixed_point.hpp"

#include <algorithm>
#include <cstdint>
#include <string>

namespace fallingblocks::modplayer {

void Envelope::set_num_points(int n) {
    n = std::max(n, 1);
    ticks.assign(static_cast<std::size_t>(n), 0);
    ampls.assign(static_cast<std::size_t>(n), 0);
    set_point(0, 0, 0, false);
}

// A tick not after the previous one is moved to just behind it: after 10, a tick of 8 becomes 11.
// Later points are reset to follow one tick apart with value 0, so points must be set in ascending
// order.
void Envelope::set_point(int i, int tick, int value, bool relative) {
    if (i < 0 || i >= get_num_points()) return;
    const auto at = static_cast<std::size_t>(i);
    int64_t t = tick;
    if (i == 0) {
        t = 0;
    } else {
        const int previous = ticks[at - 1];
        if (relative) t += previous;
        if (t <= previous) {
            debug_log("Envelope: Point not valid (" + std::to_string(t) + " <= " +
                      std::to_string(previous) + ")");
            t = static_cast<int64_t>(previous) + 1;
        }
    }
    ticks[at] = static_cast<int>(t);
    ampls[at] = value;
    for (std::size_t j = at + 1; j < ticks.size(); ++j) {
        ticks[j] = ticks[j - 1] + 1;
        ampls[j] = 0;
    }
}

void Envelope::set_sustain_point(int i) {
    sustain_tick = ticks[static_cast<std::size_t>(std::clamp(i, 0, get_num_points() - 1))];
}

void Envelope::set_loop_points(int start, int end) {
    const int last = get_num_points() - 1;
    start = std::clamp(start, 0, last);
    // An invalid end shrinks the loop to its start point.
    if (end < start || end > last) end = start;
    loop_start_tick = ticks[static_cast<std::size_t>(start)];
    loop_end_tick = ticks[static_cast<std::size_t>(end)];
}

int Envelope::next_tick(int tick, bool key_on) const {
    ++tick;
    if (looped && tick >= loop_end_tick) tick = loop_start_tick;
    // Checked after the loop, so a held key stops at the sustain tick and its release lets the
    // position run on.
    if (sustain && key_on && tick >= sustain_tick) tick = sustain_tick;
    return tick;
}

int Envelope::calculate_ampl(int tick) const {
    const std::size_t last = ticks.size() - 1;
    // Also handles a single point, for which k + 1 below would be out of range.
    if (tick >= ticks[last]) return ampls[last];
    std::size_t k = 0;
    for (std::size_t j = 1; j < last && ticks[j] <= tick; ++j) k = j;
    // 64-bit so that values beyond the usual 0..64 cannot wrap the products.
    const int64_t slope = static_cast<int64_t>(ampls[k + 1] - ampls[k]) * FP_ONE /
                          (ticks[k + 1] - ticks[k]);
    // Rounded down: between (0, 0) and (10, 64), tick 5 gives 31, since the slope was already cut
    // short.
    return static_cast<int>(((slope * (tick - ticks[k])) >> FP_SHIFT) + ampls[k]);
}

}  // namespace fallingblocks::modplayer

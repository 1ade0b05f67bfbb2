#include "modplayer/sample.hpp"

#include "modplayer/fixed_point.hpp"
#include "modplayer/util.hpp"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

namespace fallingblocks::modplayer {
namespace {

constexpr int LOOP_REPEAT = 16;
constexpr int FADE_LENGTH = 8;
constexpr int ONE_SHOT_ZEROS = 16;

// Frames mixed per pass: the point pairs of a pass stay in L1 between its two loops.
constexpr int PASS = 256;

// On x86-64 the mixing loop is built twice and picked once at load time: where the processor has
// AVX2 it runs eight frames wide with native gathers and a native 32-bit multiply.
#if defined(__x86_64__)
#define MIX_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define MIX_CLONES
#endif

// Mixes count frames that need no loop folding; returns the position after them.
MIX_CLONES int64_t mix_frames(const int16_t* data, int64_t position, int step, int left_gain, int right_gain,
                              int* out, int count) {
    // Bounded so that the last relative position of a pass fits 32 bits even for huge steps.
    const int most = static_cast<int>(
        std::min<int64_t>(PASS, 1 + (std::numeric_limits<int>::max() - FP_MASK) / std::max(step, 1)));
    static_assert(std::endian::native == std::endian::little, "a pair load puts the first point low");
    uint32_t pairs[PASS];
    while (count > 0) {
        const int n = std::min(count, most);
        // Each point with its successor first, in one 32-bit load at a position counted from
        // the first point's index in 32 bits and derived from the frame number, so no frame waits
        // for the one before ...
        const int16_t* base = data + (position >> FP_SHIFT);
        const int start = static_cast<int>(position & FP_MASK);
        for (int k = 0; k < n; ++k) std::memcpy(&pairs[k], base + ((start + k * step) >> FP_SHIFT), sizeof pairs[k]);
        // ... then interpolated and added, scaled by the two gains, in a loop that vectorises.
        for (int k = 0; k < n; ++k) {
            const int a = static_cast<int16_t>(pairs[k] & 0xFFFF);
            const int b = static_cast<int16_t>(pairs[k] >> 16);
            const int v = a + (((b - a) * ((start + k * step) & FP_MASK)) >> FP_SHIFT);
            out[2 * k] += (v * left_gain) >> FP_SHIFT;
            out[2 * k + 1] += (v * right_gain) >> FP_SHIFT;
        }
        position += static_cast<int64_t>(step) * n;
        out += 2 * n;
        count -= n;
    }
    return position;
}

}  // namespace

Sample::Sample() { set_sample_data({}, 0, 0, false); }

void Sample::set_sample_data(std::span<const int16_t> data, int start, int length,
                             bool ping_pong) {
    const int count = static_cast<int>(data.size());
    if (start < 0) start = 0;
    if (start >= count) start = count - 1;
    // Widened: a hostile length near 2^31 would wrap the sum.
    if (static_cast<int64_t>(start) + length > count) length = count - start;

    if (length <= 1) {
        sample_data.assign(static_cast<std::size_t>(count) + OVERLAP + FADE_LENGTH + ONE_SHOT_ZEROS, 0);
        std::copy(data.begin(), data.end(), sample_data.begin() + OVERLAP);
        const int last = count > 0 ? data[count - 1] : 0;
        for (int i = 0; i < FADE_LENGTH; ++i)
            sample_data[OVERLAP + count + i] = static_cast<int16_t>(last * (FADE_LENGTH - i) / FADE_LENGTH);
        loop_start = count + OVERLAP + FADE_LENGTH;
        loop_length = 1;
        return;
    }

    const int played = ping_pong ? 2 * length : length;
    sample_data.assign(static_cast<std::size_t>(start) + played + OVERLAP + LOOP_REPEAT, 0);
    std::copy(data.begin(), data.begin() + start + length, sample_data.begin() + OVERLAP);
    if (ping_pong) {
        for (int i = 0; i < length; ++i)
            sample_data[OVERLAP + start + length + i] = data[start + length - 1 - i];
    }
    loop_start = start + OVERLAP;
    loop_length = played;
    Util::arraycopy(sample_data.data(), static_cast<std::size_t>(loop_start), sample_data.data(),
                    static_cast<std::size_t>(loop_start) + loop_length, LOOP_REPEAT);
}

void Sample::resample_linear(int64_t position, int fraction, int step, int left_gain,
                             int right_gain, int* mix_buffer, int offset, int count) const {
    const int16_t* data = sample_data.data();
    const int last = loop_start + loop_length - 1;
    int64_t index = position + OVERLAP;
    int f = fraction;
    int* out = mix_buffer + 2 * static_cast<int64_t>(offset);
    int remaining = count;
    while (remaining > 0) {
        if (index > last) {
            if (loop_length <= 1) return;
            index = loop_start + (index - loop_start) % loop_length;
        }
        const int64_t position = index << FP_SHIFT | f;
        // 64-bit: a large step times a long block does not fit in 32 bits.
        const int64_t predicted = index + ((f + static_cast<int64_t>(remaining - 1) * step) >> FP_SHIFT);
        int frames = remaining;
        if (predicted > last) {
            // The loop end comes first, after the frames that still read inside it; the
            // prediction guarantees that is fewer than `remaining` (and that step is positive).
            const int64_t end = static_cast<int64_t>(last + 1) << FP_SHIFT;
            frames = static_cast<int>((end - position + step - 1) / step);
        }
        const int64_t after = mix_frames(data, position, step, left_gain, right_gain, out, frames);
        out += 2 * static_cast<int64_t>(frames);
        remaining -= frames;
        index = after >> FP_SHIFT;
        f = static_cast<int>(after & FP_MASK);
    }
}

bool Sample::has_finished(int64_t position) const {
    return loop_length <= 1 && position > loop_start;
}

}  // namespace fallingblocks::modplayer

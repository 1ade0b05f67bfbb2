#include "modplayer/sample.hpp"

#include "modplayer/fixed_point.hpp"
#include "modplayer/util.hpp"

#include <algorithm>

namespace fallingblocks::modplayer {
namespace {

constexpr int LOOP_REPEAT = 16;
constexpr int FADE_LENGTH = 8;
constexpr int ONE_SHOT_ZEROS = 16;

// The read position as one fixed-point number (index << 15 | fraction): a frame then costs one
// addition on the loop-carried path instead of an add, a shift and a mask.
struct Cursor {
    const int16_t* data;
    int64_t position;
    int64_t step;

    int index() const { return static_cast<int>(position >> FP_SHIFT); }
    int fraction() const { return static_cast<int>(position & FP_MASK); }

    inline void mix_frame(int* out, int left_gain, int right_gain) {
        const int i = index();
        const int a = data[i];
        const int v = a + (((data[i + 1] - a) * fraction()) >> FP_SHIFT);
        out[0] += (v * left_gain) >> FP_SHIFT;
        out[1] += (v * right_gain) >> FP_SHIFT;
        position += step;
    }
};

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
        Cursor cursor{data, index << FP_SHIFT | f, step};
        // 64-bit: a large step times a long block does not fit in 32 bits.
        const int64_t predicted = index + ((f + static_cast<int64_t>(remaining - 1) * step) >> FP_SHIFT);
        if (predicted > last) {
            // The loop end comes first; the prediction guarantees it comes before `remaining`
            // frames are used up.
            const int64_t end = static_cast<int64_t>(last + 1) << FP_SHIFT;
            while (cursor.position < end) {
                cursor.mix_frame(out, left_gain, right_gain);
                out += 2;
                --remaining;
            }
        } else {
            for (int n = remaining; n > 0; --n) {
                cursor.mix_frame(out, left_gain, right_gain);
                out += 2;
            }
            remaining = 0;
        }
        index = cursor.index();
        f = cursor.fraction();
    }
}

bool Sample::has_finished(int64_t position) const {
    return loop_length <= 1 && position > loop_start;
}

}  // namespace fallingblocks::modplayer

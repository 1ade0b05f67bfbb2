/*
 * Checks how a Sample lays out its points in a padded buffer and how resample_linear mixes from
 * that buffer. Expected layouts are written out with tens and with_padding; mix runs the real
 * mixer into a silent stereo buffer, and mix_frame_by_frame works out the same result slowly as a
 * reference. Mixer positions count from the first data point, while the reported loop start counts
 * from the buffer's front, eight points earlier. Steps, fractions and gains are fixed point, with
 * 32768 as one.
 */
#include <modplayer/sample.hpp>

#include <gtest/gtest.h>

#include <vector>

namespace fallingblocks::modplayer {
namespace {

// Point n, counted from 0, holds 10 * (n + 1), so an expected value tells which point it came
// from: 50 is point 4.
std::vector<int16_t> tens(int count) {
    std::vector<int16_t> data;
    for (int i = 1; i <= count; ++i) data.push_back(static_cast<int16_t>(10 * i));
    return data;
}

// Puts the buffer's eight leading zeros in front. One-shot cases ask for 16 zeros behind; loop
// cases pass 0 because their body already spells out the repeated points.
std::vector<int16_t> with_padding(std::vector<int16_t> body, std::size_t trailing_zeros) {
    std::vector<int16_t> out(8, 0);
    out.insert(out.end(), body.begin(), body.end());
    out.insert(out.end(), trailing_zeros, 0);
    return out;
}

struct LayoutCase {
    const char* name;
    std::vector<int16_t> data;
    int loop_start;
    int loop_length;
    bool ping_pong;
    std::vector<int16_t> buffer;
    int buffer_loop_start;
    int buffer_loop_length;
};

TEST(Sample, BufferLayouts) {
    const std::vector<LayoutCase> cases = {
        {"one-shot", {100, -100, 50}, 0, 0, false,
         with_padding({100, -100, 50, 50, 43, 37, 31, 25, 18, 12, 6}, 16), 19, 1},
        {"one-shot fading a negative end", {-100}, 0, 0, false,
         with_padding({-100, -100, -87, -75, -62, -50, -37, -25, -12}, 16), 17, 1},
        {"forward loop", tens(10), 4, 3, false,
         with_padding({10, 20, 30, 40, 50, 60, 70, 50, 60, 70, 50, 60, 70, 50, 60, 70, 50, 60, 70, 50, 60, 70, 50}, 0),
         12, 3},
        {"ping-pong loop", tens(10), 4, 3, true,
         with_padding({10, 20, 30, 40, 50, 60, 70, 70, 60, 50, 50, 60, 70, 70, 60, 50, 50, 60, 70, 70, 60, 50, 50, 60,
                       70, 70},
                      0),
         12, 6},
        {"loop cut at the data's end", tens(10), 8, 5, false,
         with_padding({10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 90, 100, 90, 100, 90, 100, 90, 100, 90, 100, 90, 100,
                       90, 100, 90, 100},
                      0),
         16, 2},
        {"loop starting past the data becomes one-shot", tens(10), 12, 4, false,
         with_padding({10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 100, 87, 75, 62, 50, 37, 25, 12}, 16), 26, 1},
        {"no data", {}, 0, 0, false, std::vector<int16_t>(32, 0), 16, 1},
    };
    for (const LayoutCase& c : cases) {
        Sample sample;
        sample.set_sample_data(c.data, c.loop_start, c.loop_length, c.ping_pong);
        EXPECT_EQ(sample.get_sample_data(), c.buffer) << c.name;
        EXPECT_EQ(sample.get_loop_start(), c.buffer_loop_start) << c.name;
        EXPECT_EQ(sample.get_loop_length(), c.buffer_loop_length) << c.name;
    }
}

// 4 + 0x7FFFFFFF does not fit in an int, so start and length cannot be added in 32 bits to find
// the cut. What remains is 10 - 4 = 6 points.
TEST(Sample, HugeLoopLengthIsCutWithoutWrapping) {
    Sample sample;
    sample.set_sample_data(tens(10), 4, 0x7FFFFFFF, false);
    EXPECT_EQ(sample.get_loop_start(), 12);
    EXPECT_EQ(sample.get_loop_length(), 6);
}

// The mixer adds to what the buffer holds, so it starts at zero. Frames are interleaved, left then
// right.
std::vector<int> mix(const Sample& sample, int64_t position, int step, int frames, int left = 32768, int right = 32768) {
    std::vector<int> buffer(2 * static_cast<std::size_t>(frames), 0);
    sample.resample_linear(position, 0, step, left, right, buffer.data(), 0, frames);
    return buffer;
}

TEST(Sample, MixesOneShotAtHalfSpeedWithGains) {
    Sample sample;
    sample.set_sample_data(std::vector<int16_t>{100, -100, 50}, 0, 0, false);
    // Step 16384 is half a point a frame: between 100 and -100 lies 0, between -100 and 50 lies
    // -25. The right gain halves with an arithmetic shift, so -25 gives -13 and not -12.
    EXPECT_EQ(mix(sample, 0, 16384, 10, 32768, 16384),
              (std::vector<int>{100, 50, 0, 0, -100, -50, -25, -13, 50, 25, 50, 25, 50, 25, 46, 23, 43, 21, 40, 20}));
}

TEST(Sample, LoopFoldsBackAtTheLoopEnd) {
    Sample sample;
    sample.set_sample_data(tens(10), 4, 3, false);
    // At 1.5 points a frame from point 5 the mixer reads 60, then halfway between 70 and the
    // loop's first 50, which is 60 again, then folds back to point 5.
    EXPECT_EQ(mix(sample, 5, 49152, 12), std::vector<int>(24, 60));
}

TEST(Sample, PositionFarPastTheLoopFoldsLikeANearOne) {
    Sample sample;
    sample.set_sample_data(tens(10), 4, 3, false);
    // A whole number of loop lengths past point 5, and too large for 32 bits, so folding must keep
    // the full 64-bit position.
    const int64_t far = 5 + 3 * (int64_t{1} << 34);
    EXPECT_EQ(mix(sample, far, 40000, 50), mix(sample, 5, 40000, 50));
}

TEST(Sample, OneShotStopsAddingOnceItsEndIsPassed) {
    Sample sample;
    sample.set_sample_data(std::vector<int16_t>(10, 1000), 0, 0, false);
    std::vector<int> buffer(2 * 40, 7);
    sample.resample_linear(0, 0, 32768, 32768, 32768, buffer.data(), 0, 40);
    // Ten data frames, eight fading ones, then the first zero ends the one-shot: from frame 19 on
    // the buffer keeps what it had.
    EXPECT_EQ(buffer[2 * 9], 1007);
    EXPECT_EQ(buffer[2 * 10], 1007);
    // The last fading point is 1000 / 8 = 125, added to the 7 already there.
    EXPECT_EQ(buffer[2 * 17], 132);
    for (int frame = 18; frame < 40; ++frame) EXPECT_EQ(buffer[2 * frame], 7) << frame;
    // The limit is the buffer's loop start, 8 + 10 + 8 = 26: the resting zero itself still counts
    // as playing.
    EXPECT_FALSE(sample.has_finished(26));
    EXPECT_TRUE(sample.has_finished(27));
}

// The mixer's definition, one frame at a time: fold a position past the loop's end back into the
// loop (or stop after a one-shot), interpolate, scale, advance.
std::vector<int> mix_frame_by_frame(const Sample& sample, int64_t position, int fraction, int step, int frames) {
    const std::vector<int16_t>& data = sample.get_sample_data();
    const int64_t loop_start = sample.get_loop_start();
    const int64_t loop_length = sample.get_loop_length();
    std::vector<int> buffer(2 * static_cast<std::size_t>(frames), 0);
    int64_t index = position + Sample::OVERLAP;
    int64_t f = fraction;
    for (int n = 0; n < frames; ++n) {
        if (index > loop_start + loop_length - 1) {
            // A loop of one point marks a one-shot, whose remaining frames stay untouched.
            if (loop_length <= 1) break;
            index = loop_start + (index - loop_start) % loop_length;
        }
        const int a = data[static_cast<std::size_t>(index)];
        // The neighbour may lie one past the loop's last point; the repetition stored behind the
        // loop supplies it, so no fold is needed here.
        const int v = a + static_cast<int>(((data[static_cast<std::size_t>(index) + 1] - a) * f) >> 15);
        buffer[2 * static_cast<std::size_t>(n)] += (v * 30000) >> 15;
        buffer[2 * static_cast<std::size_t>(n) + 1] += (v * 9000) >> 15;
        // f is 64 bits wide because a step of 0x7FFFFFFF plus a fraction overflows an int.
        f += step;
        index += f >> 15;
        f &= 0x7FFF;
    }
    return buffer;
}

// Repeatable pseudo-random points over the whole 16-bit range; the unsigned arithmetic wraps by
// definition.
std::vector<int16_t> ramp_noise(int count) {
    std::vector<int16_t> data;
    uint32_t seed = 12345;
    for (int i = 0; i < count; ++i) {
        seed = seed * 1103515245u + 12345u;
        data.push_back(static_cast<int16_t>((seed >> 16) - 32768));
    }
    return data;
}

TEST(Sample, MixMatchesFrameByFrameInterpolationAtEveryStep) {
    struct Layout {
        const char* name;
        int points;
        int loop_start;
        int loop_length;
        bool ping_pong;
    };
    const Layout layouts[] = {{"long forward loop", 5000, 100, 4000, false},
                              {"loop whose fixed-point positions pass 32 bits", 300000, 0, 300000, false},
                              {"short ping-pong loop", 40, 10, 7, true},
                              {"one-shot", 3000, 0, 0, false}};
    // From far below one point a frame to steps that cross a loop many times each frame, over
    // blocks of several hundred frames.
    const int steps[] = {1, 777, 32768, 40000, 123457, 1 << 22, 1 << 28, 0x7FFFFFFF};
    for (const Layout& layout : layouts) {
        Sample sample;
        sample.set_sample_data(ramp_noise(layout.points), layout.loop_start, layout.loop_length, layout.ping_pong);
        for (const int step : steps) {
            // 2999 is the one-shot's last data point, and lies far past the 40-point layout, which
            // must fold before its first frame.
            for (const int64_t position : {int64_t{0}, int64_t{2999}}) {
                std::vector<int> buffer(2 * 1000, 0);
                // The gains must equal the 30000 and 9000 written into mix_frame_by_frame.
                sample.resample_linear(position, 12345, step, 30000, 9000, buffer.data(), 0, 1000);
                EXPECT_EQ(buffer, mix_frame_by_frame(sample, position, 12345, step, 1000))
                    << layout.name << ", step " << step << ", from " << position;
            }
        }
    }
}

TEST(Sample, EmptySampleIsPlayedOutPastPosition16) {
    Sample sample;
    EXPECT_FALSE(sample.has_finished(16));
    EXPECT_TRUE(sample.has_finished(17));
}

}  // namespace
}  // namespace fallingblocks::modplayer

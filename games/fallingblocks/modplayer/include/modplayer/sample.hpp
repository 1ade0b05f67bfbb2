#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace fallingblocks::modplayer {

// One waveform, laid out so that the mixing loops never test buffer bounds: padding in front,
// the loop unrolled past its end, and a one-shot sample faded to silence and followed by zeros.
class Sample {
public:
    static constexpr int OVERLAP = 8;

    std::string name;
    int volume = 0;            // default note volume, 0..64
    bool set_panning = false;  // a note on this sample sets the channel's panning
    int panning = 0;           // 0..255
    int transpose = 0;         // pitch offset in 1/32768 of an octave

    Sample();

    void set_sample_data(std::span<const int16_t> data, int loop_start, int loop_length,
                         bool ping_pong);

    // Adds count frames into an interleaved stereo buffer from frame offset on, reading from the
    // position (frames from the first data value) and 15-bit fraction at a 15-bit step, scaled
    // by the 15-bit gains. Positions past a loop's end are folded back into the loop.
    void resample_linear(int64_t position, int fraction, int step, int left_gain, int right_gain,
                         int* mix_buffer, int offset, int count) const;

    // Whether a one-shot sample has been played out.
    bool has_finished(int64_t position) const;

    int get_loop_start() const { return loop_start; }
    int get_loop_length() const { return loop_length; }
    const std::vector<int16_t>& get_sample_data() const { return sample_data; }

private:
    std::vector<int16_t> sample_data;
    int loop_start = 0;
    int loop_length = 0;
};

}  // namespace fallingblocks::modplayer

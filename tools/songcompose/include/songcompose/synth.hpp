#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fallingblocks::songtools {

// A synthesised waveform: a looped single cycle for tones, a one-shot hit for drums.
struct SynthSample {
    std::vector<int16_t> points;
    bool looped = false;
    int relative_note = 0;  // semitones that bring the sample to concert pitch at key C-4
};

// Known waves: sine, triangle, square, pulse25, pulse12, saw, organ, and the drums kick,
// snare, hat, openhat, crash and tom. Throws std::invalid_argument for any other name.
SynthSample synthesise(const std::string& wave);

}  // namespace fallingblocks::songtools

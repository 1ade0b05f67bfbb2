#pragma once

#include "xm2vq/container_writer.hpp"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace fallingblocks::songtools {

// A song in the XM module format, with its pattern cells unpacked and its sample points
// decoded (8-bit samples keep their values in the high byte).
struct XmEnvelope {
    std::vector<std::pair<int, int>> points;  // at most 12 (tick, value 0..64)
    int sustain = 0;
    int loop_start = 0;
    int loop_end = 0;
    bool on = false;
    bool sustain_on = false;
    bool loop_on = false;
};

enum class XmLoop { none = 0, forward = 1, ping_pong = 2 };

struct XmSample {
    std::string name;
    std::vector<int16_t> points;
    bool sixteen_bit = true;
    int loop_start = 0;   // in points
    int loop_length = 0;  // in points
    XmLoop loop = XmLoop::none;
    int volume = 64;
    int finetune = 0;  // -128..127, 1/128 semitone
    int panning = 128;
    int relative_note = 0;
};

struct XmInstrument {
    std::string name;
    std::array<uint8_t, 96> keymap{};
    XmEnvelope volume_envelope;
    XmEnvelope panning_envelope;
    int vibrato_type = 0;
    int vibrato_sweep = 0;
    int vibrato_depth = 0;
    int vibrato_rate = 0;
    int fadeout = 0;
    std::vector<XmSample> samples;
};

struct XmPattern {
    int rows = 64;
    std::vector<Cell> cells;  // rows x channels, row by row
};

struct XmModule {
    std::string name;
    bool linear_periods = true;
    int restart = 0;
    int channels = 4;
    int speed = 6;
    int tempo = 125;
    std::vector<uint8_t> orders;
    std::vector<XmPattern> patterns;
    std::vector<XmInstrument> instruments;
};

// Throws std::runtime_error for a file that is not XM or is cut short.
XmModule read_xm(std::span<const uint8_t> bytes);
std::vector<uint8_t> write_xm(const XmModule& module);

}  // namespace fallingblocks::songtools

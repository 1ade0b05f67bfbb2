#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace fallingblocks::songtools {

// One pattern cell: key (1-96 notes, 97 key-off), instrument, volume column, effect, parameter.
struct Cell {
    uint8_t key = 0;
    uint8_t instrument = 0;
    uint8_t volume = 0;
    uint8_t effect = 0;
    uint8_t param = 0;
};

struct VqEnvelope {
    std::vector<std::pair<int, int>> points;  // (tick from the note's start, value 0..64)
    int sustain = 0;
    int loop_start = 0;
    int loop_end = 0;
    bool active = false;
    bool sustain_on = false;
    bool loop_on = false;
};

struct VqSample {
    std::string name;
    int volume = 64;
    bool panning_given = false;
    int panning = 128;
    int32_t transpose = 0;      // 1/32768 of an octave
    int bits = 16;              // 16, 8, 4, 2 or 1 bits a point
    int32_t loop_start = 0;
    int32_t loop_length = 0;
    bool ping_pong = false;
    int32_t point_count = 0;
    std::vector<uint8_t> packed;  // the points as packed for `bits`
};

struct VqInstrument {
    std::string name;
    std::array<uint8_t, 96> key_map{};
    VqEnvelope volume_envelope;
    VqEnvelope panning_envelope;
    int vibrato_type = 0;
    int vibrato_sweep = 0;
    int vibrato_depth = 0;
    int vibrato_rate = 0;
    int fade_out = 0;
    std::vector<std::string> sample_names;  // an instrument without samples stores no more
};

struct VqPattern {
    int rows = 64;
    std::vector<uint8_t> packed;  // cells packed as by pack_cells
};

struct VqSong {
    bool linear_periods = true;
    int restart_order = 0;
    int speed = 6;
    int tempo = 125;
    int channels = 1;
    std::vector<uint8_t> orders;
    std::vector<VqPattern> patterns;
    std::vector<std::string> instrument_names;  // instrument 1 first
    int32_t duration = 0;                       // frames at 44100 Hz
};

struct VqContainer {
    std::vector<VqSample> samples;
    std::vector<VqInstrument> instruments;
    std::vector<VqSong> songs;
};

// Sets the sample's points as 16-bit values, or as 8-bit differences (the high bytes only).
void set_points_16(VqSample& sample, std::span<const int16_t> points);
void set_points_8(VqSample& sample, std::span<const int8_t> points);

// Packs cells row by row: each cell as a flags byte and its non-zero fields, or as five
// plain bytes when that is no longer.
std::vector<uint8_t> pack_cells(std::span<const Cell> cells);

// The container before compression, and compressed as one zlib stream.
std::vector<uint8_t> encode_container(const VqContainer& container);
std::vector<uint8_t> deflate_bytes(std::span<const uint8_t> bytes);
std::vector<uint8_t> write_container(const VqContainer& container);

}  // namespace fallingblocks::songtools

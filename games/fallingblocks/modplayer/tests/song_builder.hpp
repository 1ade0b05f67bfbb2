/*
 * Builds small modules in memory for sequencer tests and records when their ticks and rows start.
 * A test adds patterns through SongBuilder, with cells made by note and effect, then takes the
 * finished Module from build and plays it in an Engine. TickRecorder pulls audio from that engine
 * one tick at a time and counts the frames, and record_rows keeps the ticks that open a row.
 */
#pragma once

#include <modplayer/engine.hpp>
#include <modplayer/module.hpp>

#include <xm2vq/container_writer.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace fallingblocks::modplayer::testing {

// Builds songs cell by cell for sequencer tests. Instrument 1 is a constant (DC) looped sample,
// so that mixed values are easy to predict.
class SongBuilder {
public:
    struct Placed {
        int row;
        int channel;
        songtools::Cell cell;
    };

    explicit SongBuilder(int channels, int dc_value = 16000) : song(std::make_unique<Module>()) {
        song->linear_periods = true;
        song->global_volume = 64;
        song->channel_gain = 32768;
        song->default_speed = 6;
        song->default_tempo = 125;
        song->set_num_channels(channels);
        for (int c = 0; c < channels; ++c) song->set_initial_panning(c, 128);
        auto sample = std::make_shared<Sample>();
        // All 64 points are equal and the whole sample loops, so interpolation gives dc_value at
        // any pitch.
        sample->set_sample_data(std::vector<int16_t>(64, static_cast<int16_t>(dc_value)), 0, 64, false);
        sample->volume = 64;
        auto ins = std::make_shared<Instrument>();
        ins->set_sample(0, sample);
        song->set_num_instruments(1);
        song->set_instrument(1, ins);
    }

    // Cells not listed stay empty. Patterns are numbered from 0 in the order of these calls, and
    // build's orders refer to those numbers.
    SongBuilder& pattern(int rows, const std::vector<Placed>& cells) {
        std::vector<songtools::Cell> grid(static_cast<std::size_t>(rows * song->get_num_channels()));
        // The grid is stored row by row: with 4 channels, row 2 channel 1 is cell 9. Row and
        // channel must be in range, and a later entry for the same cell replaces an earlier one.
        for (const Placed& p : cells) grid[static_cast<std::size_t>(p.row * song->get_num_channels() + p.channel)] = p.cell;
        Pattern pattern;
        pattern.num_rows = rows;
        pattern.set_pattern_data(songtools::pack_cells(grid));
        patterns.push_back(std::move(pattern));
        return *this;
    }

    // Call this once, last: it moves the module out and leaves the builder without a song.
    std::unique_ptr<Module> build(const std::vector<int>& orders) {
        song->set_num_patterns(static_cast<int>(patterns.size()));
        for (std::size_t p = 0; p < patterns.size(); ++p) song->set_pattern(static_cast<int>(p), patterns[p]);
        song->set_sequence_length(static_cast<int>(orders.size()));
        for (std::size_t o = 0; o < orders.size(); ++o) song->set_sequence(static_cast<int>(o), orders[o]);
        return std::move(song);
    }

private:
    std::unique_ptr<Module> song;
    std::vector<Pattern> patterns;
};

inline songtools::Cell effect(int number, int param) {
    return {0, 0, 0, static_cast<uint8_t>(number), static_cast<uint8_t>(param)};
}

inline songtools::Cell note(int key, int instrument = 1, int effect_number = 0, int param = 0) {
    return {static_cast<uint8_t>(key), static_cast<uint8_t>(instrument), 0, static_cast<uint8_t>(effect_number),
            static_cast<uint8_t>(param)};
}

// Where and when each tick started, found by delivering the song tick by tick.
struct TickStart {
    int order;
    int row;
    int tick;  // within the row, 0 for the row itself
    int64_t frame;
    bool operator==(const TickStart&) const = default;
};

class TickRecorder {
public:
    // The engine is held by reference and must outlive the recorder. The scratch buffer has room
    // for 4096 stereo frames, which the rest of a tick must not exceed.
    explicit TickRecorder(Engine& played) : engine(played), scratch(2 * 4096) {}

    TickStart next() {
        engine.get_audio(scratch.data(), 1);  // advances to the next tick
        // Within a row the tick counter only falls; it rises (or stays at 1) when a row starts.
        tick = engine.get_tick_counter() >= previous_counter ? 0 : tick + 1;
        // Stored after the comparison above, which needs the counter of the tick before.
        previous_counter = engine.get_tick_counter();
        const TickStart start{engine.get_current_sequence_index(), engine.get_current_row(), tick, frame};
        // The first frame is already delivered, so a tick of 882 frames is drained as 1 and then
        // 881, leaving the engine at the next boundary.
        const int rest = engine.get_frames_left_in_tick();
        engine.get_audio(scratch.data(), rest);
        frame += 1 + rest;
        return start;
    }

private:
    Engine& engine;
    std::vector<float> scratch;
    int64_t frame = 0;
    // Starting at 0 makes the first tick count as a row start, whatever the speed.
    int previous_counter = 0;
    int tick = 0;
};

struct RowStart {
    int order;
    int row;
    int64_t frame;
    bool operator==(const RowStart&) const = default;
};

// Frames count from where the engine stands at the call, so the first row starts at frame 0.
inline std::vector<RowStart> record_rows(Engine& engine, std::size_t count) {
    TickRecorder recorder(engine);
    std::vector<RowStart> rows;
    while (rows.size() < count) {
        const TickStart t = recorder.next();
        if (t.tick == 0) rows.push_back({t.order, t.row, t.frame});
    }
    return rows;
}

}  // namespace fallingblocks::modplayer::testing

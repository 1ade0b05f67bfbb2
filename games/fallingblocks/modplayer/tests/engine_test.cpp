/*
 * Checks row timing, playing order and mixing against fixed expected numbers at 44100 Hz. Each
 * test builds a small song in memory, gives it to the engine, and then either records where rows
 * start or renders interleaved stereo samples and inspects them or the channels. Expected lengths
 * are written as ticks times frames per tick: 882 frames is one tick at tempo 125, and a row lasts
 * six ticks until a song changes its speed. The fixture owns the song, which must be set before
 * anything is recorded or rendered.
 */
#include "song_builder.hpp"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace fallingblocks::modplayer {
namespace {

using testing::effect;
using testing::note;
using testing::record_rows;
using testing::RowStart;
using testing::SongBuilder;

std::vector<std::pair<int, int>> positions(const std::vector<RowStart>& rows) {
    std::vector<std::pair<int, int>> out;
    for (const RowStart& r : rows) out.emplace_back(r.order, r.row);
    return out;
}

// Differences between neighbouring starts, so n rows give n - 1 lengths and a test has to record
// one row more than it measures. An empty or single-entry list gives no lengths.
std::vector<int64_t> row_lengths(const std::vector<RowStart>& rows) {
    std::vector<int64_t> out;
    for (std::size_t i = 1; i < rows.size(); ++i) out.push_back(rows[i].frame - rows[i - 1].frame);
    return out;
}

class EngineTest : public ::testing::Test {
protected:
    // The song moves into the fixture so that it is still alive when a test queries the engine
    // afterwards. A further call frees the previous song and gives the engine the new one straight
    // after, before any row is recorded.
    std::vector<RowStart> play(std::unique_ptr<Module> song, std::size_t rows) {
        module = std::move(song);
        engine.set_module(*module);
        return record_rows(engine, rows);
    }

    Engine engine{44100};
    std::unique_ptr<Module> module;
};

TEST_F(EngineTest, TickLengthFollowsTheTempo) {
    struct Case {
        int tempo;
        int frames;
    };
    // A tick is 44100 * 2.5 / tempo frames, rounded down: 110250 / 32 = 3445.3 gives 3445. Tempos
    // 31 and 256 lie just outside the accepted range of 32 to 255 and are expected to play like
    // 125.
    for (const Case c : {Case{125, 882}, {32, 3445}, {255, 432}, {31, 882}, {256, 882}}) {
        SongBuilder builder(1);
        auto song = builder.pattern(4, {}).build({0});
        song->default_tempo = c.tempo;
        const auto rows = play(std::move(song), 3);
        EXPECT_EQ(engine.get_tick_length_samples(), c.frames) << "tempo " << c.tempo;
        EXPECT_EQ(row_lengths(rows), (std::vector<int64_t>{6 * c.frames, 6 * c.frames})) << "tempo " << c.tempo;
    }
}

TEST_F(EngineTest, SpeedAndTempoEffects) {
    struct Case {
        const char* name;
        std::vector<SongBuilder::Placed> row0;
        int64_t first_row_frames;
        int64_t second_row_frames;
    };
    // Effect 15 sets the speed up to 31 and the tempo from 32 on. 0xE2 under effect 14 repeats the
    // row twice more, so (1 + 2) * 6 = 18 ticks. The two mixed cases depend on channels being
    // handled in ascending order: speed 0 cancels a delay only when it comes from the higher
    // channel.
    const std::vector<Case> cases = {
        {"speed 31", {{0, 0, effect(15, 31)}}, 31 * 882, 31 * 882},
        {"tempo 32 from the row's own first tick", {{0, 0, effect(15, 32)}}, 6 * 3445, 6 * 3445},
        {"speed 0 changes nothing", {{0, 0, effect(15, 0)}}, 6 * 882, 6 * 882},
        {"row delay", {{0, 0, effect(14, 0xE2)}}, 18 * 882, 6 * 882},
        {"a later speed 0 cancels the row delay", {{0, 0, effect(14, 0xE2)}, {0, 1, effect(15, 0)}}, 6 * 882, 6 * 882},
        {"an earlier speed 0 does not", {{0, 0, effect(15, 0)}, {0, 1, effect(14, 0xE2)}}, 18 * 882, 6 * 882},
        {"speed from effect 37", {{0, 1, effect(37, 3)}}, 3 * 882, 3 * 882},
    };
    for (const Case& c : cases) {
        SongBuilder builder(2);
        const auto rows = play(builder.pattern(8, c.row0).build({0}), 3);
        EXPECT_EQ(row_lengths(rows), (std::vector<int64_t>{c.first_row_frames, c.second_row_frames})) << c.name;
    }
}

TEST_F(EngineTest, BreaksAndJumps) {
    struct Case {
        const char* name;
        std::vector<SongBuilder::Placed> row1;
        std::pair<int, int> next;
    };
    // The break parameter is read as two decimal digits without checking them, so 0x1F is 1 * 10 +
    // 15 = row 25. 0x40 means row 40, which a 32-row pattern lacks, so play enters the next order
    // at row 0. Order 9 is beyond the three orders and leads back to order 0.
    const std::vector<Case> cases = {
        {"break to row 15", {{1, 0, effect(13, 0x15)}}, {1, 15}},
        {"break digits are not checked", {{1, 0, effect(13, 0x1F)}}, {1, 25}},
        {"break past the pattern's end", {{1, 0, effect(13, 0x40)}}, {1, 0}},
        {"jump", {{1, 0, effect(11, 2)}}, {2, 0}},
        {"jump past the order list", {{1, 0, effect(11, 9)}}, {0, 0}},
        {"break on the higher channel decides", {{1, 0, effect(11, 2)}, {1, 1, effect(13, 0x05)}}, {1, 5}},
        {"jump on the higher channel decides", {{1, 0, effect(13, 0x05)}, {1, 1, effect(11, 2)}}, {2, 0}},
    };
    for (const Case& c : cases) {
        SongBuilder builder(2);
        builder.pattern(32, c.row1).pattern(32, {}).pattern(32, {});
        const auto rows = play(builder.build({0, 1, 2}), 3);
        EXPECT_EQ(positions(rows), (std::vector<std::pair<int, int>>{{0, 0}, {0, 1}, c.next})) << c.name;
    }
}

TEST_F(EngineTest, PatternLoopRepeatsItsRows) {
    SongBuilder builder(1);
    // 0x60 marks row 4 as the loop start and 0x62 asks for two repeats, so rows 4 to 7 play three
    // times: 4 + 3 * 4 + 1 = 17 rows including row 8.
    builder.pattern(10, {{4, 0, effect(14, 0x60)}, {7, 0, effect(14, 0x62)}});
    const auto rows = play(builder.build({0}), 17);
    std::vector<int> played;
    for (const RowStart& r : rows) played.push_back(r.row);
    EXPECT_EQ(played, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 4, 5, 6, 7, 4, 5, 6, 7, 8}));
}

TEST_F(EngineTest, BreaksWaitWhileAPatternLoopRuns) {
    SongBuilder builder(2);
    // Row 7 holds both the loop end and a break. On the first pass the loop wins and play returns
    // to row 4; on the second the loop is used up, so the break leads to row 2 of the next order.
    builder.pattern(10, {{4, 0, effect(14, 0x60)}, {7, 0, effect(14, 0x61)}, {7, 1, effect(13, 0x02)}});
    const auto rows = play(builder.build({0, 0}), 13);
    EXPECT_EQ(positions(rows), (std::vector<std::pair<int, int>>{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6},
                                                                 {0, 7}, {0, 4}, {0, 5}, {0, 6}, {0, 7}, {1, 2}}));
}

TEST_F(EngineTest, SongGoesOnAtOrderZeroKeepingItsSpeed) {
    SongBuilder builder(1);
    builder.pattern(2, {{1, 0, effect(15, 3)}});
    const auto rows = play(builder.build({0}), 4);
    EXPECT_EQ(positions(rows), (std::vector<std::pair<int, int>>{{0, 0}, {0, 1}, {0, 0}, {0, 1}}));
    EXPECT_EQ(row_lengths(rows), (std::vector<int64_t>{6 * 882, 3 * 882, 3 * 882}));
    // The four recorded starts show only one return to order 0, yet two ends are expected: the
    // count rises before the first row of a third pass is recorded.
    EXPECT_EQ(engine.get_song_end_count(), 2);
}

TEST_F(EngineTest, MissingPatternsPlayAsOneEmptyRow) {
    SongBuilder builder(1);
    builder.pattern(2, {});
    // Order 0 names pattern 5, but the song has only pattern 0. It takes up a single row and play
    // moves on to order 1.
    const auto rows = play(builder.build({5, 0}), 3);
    EXPECT_EQ(positions(rows), (std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {1, 1}}));
}

// Returns two floats per frame, left first, so frame f is at out[2 * f]. Each call continues where
// the previous one ended.
std::vector<float> render(Engine& engine, int frames) {
    std::vector<float> out(2 * static_cast<std::size_t>(frames));
    engine.get_audio(out.data(), frames);
    return out;
}

TEST_F(EngineTest, SongStartFadesInOverTheRampFrames) {
    SongBuilder builder(1, 16000);
    module = builder.pattern(4, {{0, 0, note(49)}}).build({0});
    engine.set_module(*module);
    const std::vector<float> out = render(engine, 50);
    // The sample plays at half gain on each side: 16000 * 16384 >> 15 = 8000. The ramp grows by
    // 762 of 32768 per frame, so frame 1 has 8000 * 762 >> 15 = 186, and frame 43 is the first at
    // full level.
    const float full = (16000 * 16384 >> 15) / 32768.0f;
    EXPECT_EQ(out[0], 0.0f);
    EXPECT_FLOAT_EQ(out[2], static_cast<float>((8000 * 762) >> 15) / 32768.0f);
    EXPECT_LT(out[2 * 42], full);
    EXPECT_FLOAT_EQ(out[2 * 43], full);
    EXPECT_FLOAT_EQ(out[2 * 49 + 1], full);
}

TEST_F(EngineTest, DeliveryClampsToFullScale) {
    for (const int dc : {20000, -20000}) {
        SongBuilder builder(4, dc);
        // Four centred channels at half gain add up to 4 * 10000 = 40000, beyond the 16-bit range
        // on either side. Frame 99 is read because the fade-in is over by then.
        module = builder.pattern(4, {{0, 0, note(49)}, {0, 1, note(49)}, {0, 2, note(49)}, {0, 3, note(49)}}).build({0});
        engine.set_module(*module);
        const std::vector<float> out = render(engine, 100);
        EXPECT_EQ(out[2 * 99], dc > 0 ? 32767 / 32768.0f : -1.0f) << dc;
    }
}

TEST_F(EngineTest, CrossFadeOfManyLoudChannelsDoesNotWrap) {
    constexpr int channels = 16;
    SongBuilder builder(channels, 32767);
    std::vector<SongBuilder::Placed> row0;
    for (int c = 0; c < channels; ++c) row0.push_back({0, c, {49, 1, 0, 8, 0}});  // hard left
    module = builder.pattern(4, row0).build({0});
    engine.set_module(*module);
    const std::vector<float> out = render(engine, 882 + 60);
    // The left side may only rise or stay level. The channels sum to 16 * 32767 = 524272, which
    // times a 15-bit ramp weight no longer fits in 32 bits; a wrapped value would show up here as
    // a drop.
    float previous = 0.0f;
    for (int frame = 0; frame < 882 + 60; ++frame) {
        EXPECT_GE(out[2 * static_cast<std::size_t>(frame)], previous) << frame;
        previous = out[2 * static_cast<std::size_t>(frame)];
    }
    EXPECT_EQ(out[2 * 882], 32767 / 32768.0f);  // the next tick's ramp stays at full scale too
}

TEST_F(EngineTest, GlobalVolumeReachesLaterChannelsOfTheSameRowAtOnce) {
    SongBuilder builder(3);
    // Channel 1 halves the global volume with effect 16. Channel 2 is handled after it and gets
    // 8192 in the same tick, while channel 0 already has its gain of 16384 and follows only at the
    // next tick.
    module = builder.pattern(4, {{0, 0, note(49)}, {0, 1, note(49, 1, 16, 32)}, {0, 2, note(49)}}).build({0});
    engine.set_module(*module);
    render(engine, 1);
    EXPECT_EQ(engine.get_channel(0).get_left_gain(), 16384);
    EXPECT_EQ(engine.get_channel(2).get_left_gain(), 8192);
    render(engine, 882);
    EXPECT_EQ(engine.get_channel(0).get_left_gain(), 8192);
}

TEST_F(EngineTest, HookReachesChannelsOnlyWhenATickFollowsTheRow) {
    for (const int speed : {6, 1}) {
        std::vector<int> calls;
        engine.setZListener([&](int value) { calls.push_back(value); });
        SongBuilder builder(1);
        module = builder.pattern(4, {{0, 0, effect(35, 7)}}).build({0});
        module->default_speed = speed;
        engine.set_module(*module);
        // Twenty ticks stay within the 4 * 6 = 24 of one pass at speed 6, so the value arrives
        // once. At speed 1 they cover five passes, and still no call is expected.
        render(engine, 20 * 882);
        EXPECT_EQ(calls, speed == 6 ? std::vector<int>{7} : std::vector<int>{}) << "speed " << speed;
        // The listener refers to the local calls vector, while the engine outlives the loop body,
        // so it has to be removed before the vector goes.
        engine.setZListener(nullptr);
    }
}

TEST_F(EngineTest, NoteDelayedPastTheRowNeverSounds) {
    SongBuilder builder(1);
    // 0xD6 delays the note to tick 6, but a row of six ticks has only ticks 0 to 5. Twelve ticks
    // are checked so that a note spilling into the next row is caught too.
    module = builder.pattern(4, {{0, 0, note(49, 1, 14, 0xD6)}}).build({0});
    engine.set_module(*module);
    for (int tick = 0; tick < 12; ++tick) {
        render(engine, 882);
        EXPECT_TRUE(engine.get_channel(0).is_silent()) << tick;
    }
}

TEST_F(EngineTest, RestartPositionsBeforeTheGivenOrderAndRow) {
    SongBuilder builder(1);
    builder.pattern(8, {}).pattern(8, {});
    module = builder.build({0, 1});
    engine.set_module(*module);
    engine.set_sequence_index(1, 3);
    const auto rows = record_rows(engine, 2);
    EXPECT_EQ(positions(rows), (std::vector<std::pair<int, int>>{{1, 3}, {1, 4}}));
}

}  // namespace
}  // namespace fallingblocks::modplayer

/*
 * Pins down the song model's edge cases: envelope interpolation, clamping and looping, the
 * defaults that instruments and modules give for bad indices, and the decoding of packed pattern
 * bytes. The tests build each object by hand and read it back; where a fallback matters they
 * compare addresses, to show that the same default object is returned and not an equal copy.
 */
#include <modplayer/debug_log.hpp>
#include <modplayer/module.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fallingblocks::modplayer {
namespace {

// A straight line from first to last over ten ticks, without set loop or sustain points.
Envelope two_points(int first, int last) {
    Envelope e;
    e.set_num_points(2);
    e.set_point(0, 0, first, false);
    e.set_point(1, 10, last, false);
    return e;
}

// The slope is 64 / 10 = 6.4, cut down slightly in fixed point. Rising, tick 5 lands just under 32
// and gives 31; falling, it stays just above and gives 32. Past the last point the value holds.
TEST(Envelope, InterpolatesWithTruncationAndArithmeticShift) {
    const Envelope rising = two_points(0, 64);
    const Envelope falling = two_points(64, 0);
    struct Case {
        const Envelope& e;
        int tick;
        int value;
    };
    for (const Case c : {Case{rising, 5, 31}, {rising, 9, 57}, {rising, 10, 64}, {rising, 11, 64},
                         {falling, 5, 32}, {falling, 9, 6}}) {
        EXPECT_EQ(c.e.calculate_ampl(c.tick), c.value) << "tick " << c.tick;
    }
}

TEST(Envelope, ForcesTicksToRiseAndLogsTheFault) {
    std::vector<std::string> lines;
    set_debug_sink([&](std::string_view line) { lines.emplace_back(line); });
    Envelope e;
    e.set_num_points(3);
    // The first point is put at tick 0 without a log line. The third repeats tick 5, so it moves
    // to 6 and is the one fault logged.
    e.set_point(0, 7, 10, false);
    e.set_point(1, 5, 20, false);
    e.set_point(2, 5, 30, false);
    // The sink writes to a local vector, so it is taken away before that vector goes out of scope.
    set_debug_sink(nullptr);
    EXPECT_EQ(e.get_point_tick(0), 0);
    EXPECT_EQ(e.get_point_tick(2), 6);
    EXPECT_EQ(lines, std::vector<std::string>{"Envelope: Point not valid (5 <= 5)"});
}

TEST(Envelope, ClampsSustainAndLoopPoints) {
    Envelope e;
    e.set_num_points(5);
    for (int i = 0; i < 5; ++i) e.set_point(i, 2 * i, 0, false);
    // The points lie at ticks 0, 2, 4, 6 and 8. An end before the start is raised to it, giving
    // point 3 and tick 6 for both.
    e.set_loop_points(3, 1);
    EXPECT_EQ(e.loop_start_tick, 6);
    EXPECT_EQ(e.loop_end_tick, 6);
    // An end past the last point falls back to the start, here 0, whereas a sustain point too high
    // is held to the last point.
    e.set_loop_points(-2, 9);
    EXPECT_EQ(e.loop_start_tick, 0);
    EXPECT_EQ(e.loop_end_tick, 0);
    e.set_sustain_point(40);
    EXPECT_EQ(e.sustain_tick, 8);
}

TEST(Envelope, NextTickLoopsThenHoldsAtSustain) {
    Envelope e;
    e.looped = true;
    e.loop_start_tick = 2;
    e.loop_end_tick = 8;
    EXPECT_EQ(e.next_tick(6, true), 7);
    // Reaching the end tick wraps at once: 7 + 1 = 8 becomes 2, so tick 8 is not returned.
    EXPECT_EQ(e.next_tick(7, true), 2);
    e.loop_end_tick = 2;
    EXPECT_EQ(e.next_tick(2, true), 2);
    EXPECT_EQ(e.next_tick(30, false), 2);

    Envelope held;
    held.sustain = true;
    held.sustain_tick = 4;
    // Sustain holds tick 4 while the second argument is true; once it is false the envelope moves
    // on to 5.
    EXPECT_EQ(held.next_tick(3, true), 4);
    EXPECT_EQ(held.next_tick(4, true), 4);
    EXPECT_EQ(held.next_tick(4, false), 5);
}

TEST(Instrument, MissingSamplesFallBackToTheFirst) {
    Instrument ins;
    ins.set_num_samples(2);
    auto second = std::make_shared<Sample>();
    second->name = "second";
    ins.set_sample(1, second);
    ins.set_key_to_sample(10, 1);
    // Sample 5 does not exist among the two, so key 11 falls back to the first slot, as do keys 0
    // and 97.
    ins.set_key_to_sample(11, 5);
    EXPECT_EQ(ins.get_sample_from_key(10).name, "second");
    EXPECT_EQ(&ins.get_sample_from_key(11), &ins.get_sample(0));
    EXPECT_EQ(&ins.get_sample_from_key(0), &ins.get_sample(0));
    EXPECT_EQ(&ins.get_sample_from_key(97), &ins.get_sample(0));
    // A null sample is replaced by the empty one, whose buffer is 32 points long.
    ins.set_sample(0, nullptr);
    EXPECT_EQ(ins.get_sample(0).get_sample_data().size(), 32u);
}

TEST(Module, OutOfRangeLookupsGiveSilentDefaults) {
    Module song;
    song.set_num_instruments(2);
    auto ins = std::make_shared<Instrument>();
    ins->name = "one";
    song.set_instrument(1, ins);
    EXPECT_EQ(song.get_instrument(1).name, "one");
    EXPECT_EQ(&song.get_instrument(0), &song.get_instrument(2));
    EXPECT_EQ(&song.get_instrument(0), &song.get_instrument(3));
    EXPECT_EQ(song.get_instrument(0).get_sample(0).volume, 0);

    song.set_sequence_length(2);
    song.set_sequence(1, 7);
    // Entry 5 is past the sequence and entry 1 names pattern 7, which does not exist; both lead to
    // one shared pattern of a single row.
    Pattern& fallback = song.get_pattern_from_sequence(5);
    EXPECT_EQ(&fallback, &song.get_pattern_from_sequence(1));
    EXPECT_EQ(fallback.num_rows, 1);
    EXPECT_EQ(song.get_initial_panning(9), 128);
    song.set_num_channels(0);
    EXPECT_EQ(song.get_num_channels(), 1);
}

Pattern pattern_of(std::vector<uint8_t> bytes) {
    Pattern p;
    p.set_pattern_data(std::move(bytes));
    return p;
}

TEST(Pattern, DecodesPackedAndPlainCells) {
    // 0x98 has the high bit set, marking a packed cell, and bits 3 and 4 announce the effect and
    // its parameter. 0x31 lacks the high bit, so it is the key of a plain five-byte cell. 0x80
    // announces no fields.
    Pattern p = pattern_of({0x98, 0x0F, 0x20, 0x31, 0x01, 0x00, 0x00, 0x00, 0x80});
    Note note{};
    p.get_note(note, 0);
    EXPECT_EQ(note, (Note{0, 0, 0, 15, 32}));
    p.get_note(note, 1);
    EXPECT_EQ(note, (Note{49, 1, 0, 0, 0}));
    p.get_note(note, 2);
    EXPECT_EQ(note, (Note{}));
    // The plain cell at byte 3 takes five bytes, so the next starts at 8.
    EXPECT_EQ(p.next_note(3, note), 8);
}

TEST(Pattern, CellsPastTheDataAreEmptyAndRereadingRewinds) {
    Pattern p = pattern_of({0x83, 0x30, 0x02, 0x31, 0x05, 0x40, 0x0C, 0x20});
    Note note{};
    p.get_note(note, 1);
    EXPECT_EQ(note, (Note{49, 5, 64, 12, 32}));
    // Asking for the same or an earlier cell must start again from the front, as cells vary in
    // length.
    p.get_note(note, 1);
    EXPECT_EQ(note, (Note{49, 5, 64, 12, 32}));
    p.get_note(note, 0);
    EXPECT_EQ(note, (Note{48, 2, 0, 0, 0}));
    p.get_note(note, 7);
    EXPECT_EQ(note, (Note{}));
    // A cell cut short keeps its fields that were stored.
    Pattern cut = pattern_of({0x9F, 0x30});
    cut.get_note(note, 0);
    EXPECT_EQ(note, (Note{48, 0, 0, 0, 0}));
}

}  // namespace
}  // namespace fallingblocks::modplayer

/*
 * Drives a single channel through rows and ticks and checks the pitch, volume, panning and
 * position that come out. Each test takes a new channel from the fixture, feeds it a row of key,
 * instrument, volume column, effect and parameter, then ticks it. Row and tick are checked apart
 * because some effects act only on the row and others only on the ticks after it. The fixture's
 * song and global volume are shared with the channel, so tests can change the one beforehand and
 * read the other afterwards.
 */
#include <modplayer/channel.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace fallingblocks::modplayer {
namespace {

constexpr int KEY_OFF = 97;
// C4 and C5 are twelve keys apart, one octave, which is 768 in linear periods.
constexpr int C4 = 49;
constexpr int C5 = 61;

std::shared_ptr<Sample> square(int volume, bool looped, int length = 64) {
    auto sample = std::make_shared<Sample>();
    std::vector<int16_t> data(static_cast<std::size_t>(length));
    for (int i = 0; i < length; ++i) data[static_cast<std::size_t>(i)] = static_cast<int16_t>(i < length / 2 ? 8000 : -8000);
    // A loop length of 0 makes set_sample_data build a one-shot that ends in zeros; otherwise the
    // whole square loops.
    sample->set_sample_data(data, 0, looped ? length : 0, false);
    sample->volume = volume;
    return sample;
}

std::shared_ptr<Instrument> instrument_with(std::shared_ptr<Sample> sample) {
    auto ins = std::make_shared<Instrument>();
    ins->set_sample(0, std::move(sample));
    return ins;
}

// Instruments: 1 a looped square at volume 48, 2 a one-shot of 100 points, 3 with auto-vibrato,
// 4 with an active volume envelope and fade-out 1024, 5 with a panning envelope at full right.
class ChannelTest : public testing::Test {
protected:
    void SetUp() override {
        // Linear periods make slides easy to predict: a key is 64 units wide wherever it lies.
        song.linear_periods = true;
        // With this gain a note at volume 64 and centre panning gives 16384 on each side.
        song.channel_gain = 32768;
        song.set_num_instruments(5);
        song.set_instrument(1, instrument_with(square(48, true)));
        auto oneshot = square(48, false, 100);
        // Named so that a test can tell which sample the channel has switched to.
        oneshot->name = "one-shot";
        song.set_instrument(2, instrument_with(oneshot));
        auto vibrating = instrument_with(square(48, true));
        vibrating->vibrato_depth = 15;
        vibrating->vibrato_rate = 4;
        song.set_instrument(3, vibrating);
        auto fading = instrument_with(square(48, true));
        Envelope flat;
        // One point at full scale keeps the envelope level, so only the fade-out can change the
        // loudness.
        flat.set_point(0, 0, 64, false);
        fading->set_volume_envelope(flat);
        fading->volume_envelope_active = true;
        fading->volume_fade_out = 1024;
        song.set_instrument(4, fading);
        auto panned = instrument_with(square(64, true));
        Envelope right;
        right.set_point(0, 0, 64, false);
        panned->set_panning_envelope(right);
        panned->panning_envelope_active = true;
        song.set_instrument(5, panned);
    }

    // The channel writes to this fixture's global_volume, so it must not outlive the fixture.
    // Changes to song that a test needs are made before this call.
    Channel make() {
        Channel channel(song, 44100, global_volume);
        channel.reset();
        // Set after reset so that every test starts from the centre, the value the panning slides
        // count from.
        channel.set_panning(128);
        return channel;
    }

    static void ticks(Channel& channel, int count) {
        for (int i = 0; i < count; ++i) channel.tick();
    }

    Module song;
    int global_volume = 64;
};

// Twelve keys up, from 49 to 61, take 768 off a linear period (4609 to 3841) but halve an Amiga
// period (1712 to 856). The step doubles in both modes, from 6208 to 12416 and from 6213 to 12427,
// the last with rounding.
TEST_F(ChannelTest, KeysGivePeriodsAndSteps) {
    struct Case {
        bool linear;
        int key;
        int period;
        int step;
    };
    for (const Case c : {Case{true, 1, 7681, 388}, {true, 49, 4609, 6208}, {true, 61, 3841, 12416}, {true, 96, 1600, 93842},
                         {false, 1, 27395, 388}, {false, 49, 1712, 6213}, {false, 61, 856, 12427}, {false, 96, 113, 94144}}) {
        song.linear_periods = c.linear;
        Channel channel = make();
        channel.row(c.key, 1, 0, 0, 0);
        EXPECT_EQ(channel.get_period(), c.period) << (c.linear ? "linear" : "amiga") << " key " << c.key;
        EXPECT_EQ(channel.get_step(), c.step) << (c.linear ? "linear" : "amiga") << " key " << c.key;
    }
}

// A slide moves four units per parameter step, so 0xDF is 892 a tick. From 1600 the first tick
// gives 708 and the second would go below zero, so the period stops at 32. Downwards the 37th tick
// would reach 33036, and the period stops at 32768.
TEST_F(ChannelTest, SlidesStopAtThePeriodLimits) {
    Channel channel = make();
    channel.row(96, 1, 0, 1, 0xDF);
    ticks(channel, 2);
    EXPECT_EQ(channel.get_period(), 32);
    EXPECT_EQ(channel.get_step(), 386368);
    channel.row(0, 0, 0, 2, 0xDF);
    ticks(channel, 40);
    EXPECT_EQ(channel.get_period(), 32768);
}

// Parameters 0xF0 and up slide once on the row by four units per step, so 0xF3 moves 12. Those
// from 0xE0 to 0xEF slide once by single units, so 0xE3 moves 3. Lower ones move on ticks only:
// 0x20 is 32 x 4 = 128. Effects 14 and 33 reach the same two fine slides by other numbers.
TEST_F(ChannelTest, PortamentoSteps) {
    struct Case {
        int effect;
        int param;
        int on_row;
        int per_tick;
    };
    for (const Case c : {Case{1, 0xF3, -12, 0}, {1, 0xE3, -3, 0}, {1, 0x20, 0, -128}, {2, 0xF3, 12, 0}, {2, 0x20, 0, 128},
                         {14, 0x13, -12, 0}, {14, 0x23, 12, 0}, {33, 0x13, -3, 0}, {33, 0x23, 3, 0}}) {
        Channel channel = make();
        channel.row(C4, 1, 0, c.effect, c.param);
        EXPECT_EQ(channel.get_period(), 4609 + c.on_row) << c.effect << "/" << c.param;
        channel.tick();
        EXPECT_EQ(channel.get_period(), 4609 + c.on_row + c.per_tick) << c.effect << "/" << c.param;
    }
}

// The second row repeats the fine slide of 12 instead of sliding on ticks, which makes 24 in all,
// and the tick after it adds nothing.
TEST_F(ChannelTest, FinePortamentoMemoryIsReusedByAPlainSlideWithoutParameter) {
    Channel channel = make();
    channel.row(C4, 1, 0, 14, 0x13);
    channel.row(0, 0, 0, 1, 0x00);
    EXPECT_EQ(channel.get_period(), 4609 - 24);
    channel.tick();
    EXPECT_EQ(channel.get_period(), 4609 - 24);
}

// A key next to effect 3 must not start the note again: period and position stay, and only the
// target moves to 3841. Parameter 0x10 covers 16 x 4 = 64 a tick, so the 768 units take 12 ticks.
// The 21 ticks run here show that the slide stops at its target.
TEST_F(ChannelTest, TonePortamentoOnlySetsTheTarget) {
    Channel channel = make();
    channel.row(C4, 1, 0, 0, 0);
    channel.update_sample_idx(1000);
    const int64_t position = channel.get_sample_idx();
    // Puts the volume at 32, so that the 48 seen after the next row must come from the instrument.
    channel.row(0, 0, 0x30, 0, 0);
    channel.row(C5, 1, 0, 3, 0x10);
    EXPECT_EQ(channel.get_period(), 4609);
    EXPECT_EQ(channel.get_porta_period(), 3841);
    EXPECT_EQ(channel.get_sample_idx(), position);
    EXPECT_EQ(channel.get_volume(), 48);  // the instrument still resets the volume
    channel.tick();
    EXPECT_EQ(channel.get_period(), 4609 - 64);
    ticks(channel, 20);
    EXPECT_EQ(channel.get_period(), 3841);
}

// An instrument number alone swaps the sample under the running note, here to the one-shot,
// without moving the position or the pitch.
TEST_F(ChannelTest, InstrumentWithoutKeyKeepsPeriodAndPosition) {
    Channel channel = make();
    channel.row(C4, 1, 0, 0, 0);
    channel.update_sample_idx(500);
    const int64_t position = channel.get_sample_idx();
    channel.row(0, 2, 0, 0, 0);
    EXPECT_EQ(channel.get_sample().name, "one-shot");
    EXPECT_EQ(channel.get_sample_idx(), position);
    EXPECT_EQ(channel.get_period(), 4609);
}

// Column value 0x30 starts each case at volume 32. For effect 10 a high nibble alone slides up on
// each tick and a low nibble alone slides down. A nibble of F beside a non-zero one makes the
// slide a single step on the row: 0xF3 gives 29 at once and stays there. Effects 5 and 6 slide on
// ticks like a plain slide.
TEST_F(ChannelTest, VolumeSlides) {
    struct Case {
        int effect;
        int param;
        int on_row;
        int after_tick;
    };
    for (const Case c : {Case{10, 0xF0, 32, 47}, {10, 0x0F, 32, 17}, {10, 0xFF, 47, 47}, {10, 0xF3, 29, 29},
                         {14, 0xAF, 47, 47}, {14, 0xA3, 35, 35}, {14, 0xBF, 47, 47}, {14, 0xB3, 29, 29},
                         {14, 0xB0, 32, 32}, {5, 0x02, 32, 30}, {6, 0x20, 32, 34}}) {
        Channel channel = make();
        channel.row(C4, 1, 0x30, c.effect, c.param);
        EXPECT_EQ(channel.get_volume(), c.on_row) << c.effect << "/" << c.param;
        channel.tick();
        EXPECT_EQ(channel.get_volume(), c.after_tick) << c.effect << "/" << c.param;
    }
}

// EBF leaves 0xFF in the shared slide memory, which reads as a fine slide up: the volume rises by
// 15 on the row, and a later slide without a parameter repeats that rise on its row only.
TEST_F(ChannelTest, FineSlideDownByFifteenRisesThroughTheSlideMemory) {
    Channel channel = make();
    channel.row(C4, 1, 0x30, 14, 0xBF);
    EXPECT_EQ(channel.get_volume_slide_param(), 0xFF);
    EXPECT_EQ(channel.get_volume(), 47);
    channel.row(0, 0, 0x30, 10, 0);
    EXPECT_EQ(channel.get_volume(), 47);
    channel.tick();
    EXPECT_EQ(channel.get_volume(), 47);
    channel.row(0, 0, 0x30, 14, 0xAF);
    EXPECT_EQ(channel.get_volume(), 47);
}

// The fine slide up by 0 is stored as 0x0F, which a later effect 10 without a parameter reads as a
// plain slide down by 15: 32 becomes 17 after one tick.
TEST_F(ChannelTest, FineSlideUpByZeroLeavesAPlainSlideDownInMemory) {
    Channel channel = make();
    channel.row(C4, 1, 0x30, 14, 0xA0);
    EXPECT_EQ(channel.get_volume_slide_param(), 0x0F);
    channel.row(0, 0, 0, 10, 0);
    channel.tick();
    EXPECT_EQ(channel.get_volume(), 17);
}

// Values from 0x10 set the volume to the value less 16, held to 64, so 0x5F also gives 64. 0x6y
// and 0x7y slide down and up on ticks, 0x8y and 0x9y once on the row. 0xC4 sets the panning to 4 x
// 16 = 64, and 0xDy and 0xEy move it left and right on ticks.
TEST_F(ChannelTest, VolumeColumn) {
    struct Case {
        int vol;
        int volume_on_row;
        int volume_after_tick;
        int panning_after_tick;
    };
    for (const Case c : {Case{0x10, 0, 0, 128}, {0x50, 64, 64, 128}, {0x5F, 64, 64, 128}, {0x65, 48, 43, 128},
                         {0x75, 48, 53, 128}, {0x85, 43, 43, 128}, {0x95, 53, 53, 128}, {0xC4, 48, 48, 64},
                         {0xD3, 48, 48, 125}, {0xE3, 48, 48, 131}}) {
        Channel channel = make();
        channel.row(C4, 1, c.vol, 0, 0);
        EXPECT_EQ(channel.get_volume(), c.volume_on_row) << std::hex << c.vol;
        channel.tick();
        EXPECT_EQ(channel.get_volume(), c.volume_after_tick) << std::hex << c.vol;
        EXPECT_EQ(channel.get_panning(), c.panning_after_tick) << std::hex << c.vol;
    }
}

// The column alone would give 16, so 40 shows that the effect is applied after it. A parameter of
// 99 is held to 64.
TEST_F(ChannelTest, EffectSetVolumeWinsOverTheVolumeColumn) {
    Channel channel = make();
    channel.row(C4, 1, 0x20, 12, 40);
    EXPECT_EQ(channel.get_volume(), 40);
    channel.row(C4, 1, 0, 12, 99);
    EXPECT_EQ(channel.get_volume(), 64);
}

// Parameter 0x4F is speed 4 and depth 15, so 4 ticks reach phase 16 and 12 ticks phase 48, the two
// peaks of the wave. 255 x 15 >> 5 is 119, but -255 x 15 >> 5 is -120, because the shift rounds
// down. The same rounding explains 7 against -8 for the auto-vibrato.
TEST_F(ChannelTest, Waveforms) {
    struct Case {
        const char* name;
        int instrument;
        int effect;
        int param;
        int ticks;
        int vibrato_add;
        int tremolo_add;
    };
    for (const Case c : {Case{"vibrato at phase 16", 1, 4, 0x4F, 4, 119, 0}, {"vibrato at phase 48", 1, 4, 0x4F, 12, -120, 0},
                         {"fine vibrato at phase 48", 1, 36, 0x4F, 12, -30, 0},
                         {"tremolo at phase 48", 1, 7, 0x4F, 12, 0, -60},
                         {"auto-vibrato at phase 16", 3, 0, 0, 4, 7, 0}, {"auto-vibrato at phase 48", 3, 0, 0, 12, -8, 0}}) {
        Channel channel = make();
        channel.row(C4, c.instrument, 0, c.effect, c.param);
        ticks(channel, c.ticks);
        EXPECT_EQ(channel.get_vibrato_add(), c.vibrato_add) << c.name;
        EXPECT_EQ(channel.get_tremolo_add(), c.tremolo_add) << c.name;
    }
}

// The volume column's Ay sets the speed and By the depth of the vibrato memory that effect 4
// shares; By vibrates on the row (at the phase the ticks reached) and on every tick, and on a row
// that also has effect 4 both add.
TEST_F(ChannelTest, VolumeColumnVibratoSharesTheVibratoMemory) {
    Channel channel = make();
    channel.row(C4, 1, 0xA4, 0, 0);
    EXPECT_EQ(channel.get_vibrato_add(), 0);
    channel.row(0, 0, 0xBF, 0, 0);
    EXPECT_EQ(channel.get_vibrato_add(), 0);  // phase 0 right after the trigger
    ticks(channel, 4);
    EXPECT_EQ(channel.get_vibrato_add(), 119);  // speed 4 x 4 ticks: phase 16
    ticks(channel, 8);
    EXPECT_EQ(channel.get_vibrato_add(), -120);  // phase 48
    channel.row(0, 0, 0xB0, 4, 0x00);  // depth kept, and effect 4 vibrates as well
    EXPECT_EQ(channel.get_vibrato_add(), -240);
    channel.row(0, 0, 0xB2, 0, 0);
    EXPECT_EQ(channel.get_vibrato_add(), -16);  // -255 x 2 >> 5
    channel.row(0, 0, 0x00, 0, 0);
    channel.tick();
    EXPECT_EQ(channel.get_vibrato_add(), 0);  // no vibrato without the column
}

// The sequence is fixed, so a song sounds the same each time. After a reset the first value is 88
// again, although both the phase and the waveform number differ from the first call: neither
// changes the random value here.
TEST_F(ChannelTest, RandomWaveformRestartsAtReset) {
    Channel channel = make();
    std::vector<int> values;
    for (int i = 0; i < 6; ++i) values.push_back(channel.waveform(0, 3));
    EXPECT_EQ(values, (std::vector<int>{88, 57, 62, -127, -91, 212}));
    channel.reset();
    EXPECT_EQ(channel.waveform(17, 7), 88);
}

// The key offset runs through a cycle of three: none, high nibble, low nibble. Parameter 0x37
// gives 0, 3, 7 and then 0 again on tick 3. With effect 33 the high nibble of 0x05 is 0, so tick 1
// adds nothing.
TEST_F(ChannelTest, ArpeggioFromEffectZeroUnknownNumbersAndX0y) {
    struct Case {
        int effect;
        int param;
        std::vector<int> key_adds;  // on the row, then ticks 1 to 3
    };
    for (const Case& c : {Case{0, 0x37, {0, 3, 7, 0}}, {50, 0x37, {0, 3, 7, 0}}, {33, 0x05, {0, 0, 5, 0}}}) {
        Channel channel = make();
        channel.row(C4, 1, 0, c.effect, c.param);
        std::vector<int> seen{channel.get_key_add()};
        for (int t = 0; t < 3; ++t) {
            channel.tick();
            seen.push_back(channel.get_key_add());
        }
        EXPECT_EQ(seen, c.key_adds) << c.effect;
    }
}

// Rxy with y = 2 retriggers on the row and on ticks 2 and 4; x selects the volume change, which is
// applied at each retrigger only and clamped to 0..64.
TEST_F(ChannelTest, RetriggerVolumeCodes) {
    struct Case {
        int code;
        int start;
        int on_row;
        int after_tick_2;
        int after_tick_4;
    };
    // Codes 1 to 5 take away 1, 2, 4, 8 and 16, and 9 to 13 add the same amounts. Code 6 keeps two
    // thirds, rounded down (20, 13, 8, 5), 7 halves, 14 multiplies by one and a half and 15
    // doubles. Codes 0 and 8 leave the volume alone.
    for (const Case c : {Case{0, 20, 20, 20, 20}, {1, 20, 19, 18, 17},  {2, 20, 18, 16, 14},  {3, 20, 16, 12, 8},
                         {4, 20, 12, 4, 0},       {5, 20, 4, 0, 0},     {6, 20, 13, 8, 5},     {6, 64, 42, 28, 18},
                         {7, 20, 10, 5, 2},       {8, 20, 20, 20, 20},  {9, 20, 21, 22, 23},   {10, 20, 22, 24, 26},
                         {11, 20, 24, 28, 32},    {12, 20, 28, 36, 44}, {13, 20, 36, 52, 64},  {14, 20, 30, 45, 64},
                         {14, 50, 64, 64, 64},    {15, 20, 40, 64, 64}}) {
        Channel channel = make();
        // The column takes the volume plus 16, so a start of 20 is written as 0x24. The retrigger
        // on the row itself already changes it.
        channel.row(C4, 1, 0x10 + c.start, 27, 16 * c.code + 2);
        EXPECT_EQ(channel.get_volume(), c.on_row) << "code " << c.code << " from " << c.start;
        channel.tick();
        EXPECT_EQ(channel.get_volume(), c.on_row) << "code " << c.code << " from " << c.start;
        channel.tick();
        EXPECT_EQ(channel.get_volume(), c.after_tick_2) << "code " << c.code << " from " << c.start;
        ticks(channel, 2);
        EXPECT_EQ(channel.get_volume(), c.after_tick_4) << "code " << c.code << " from " << c.start;
    }
}

// The trigger row counts as 0 and the next row as 1, so the first tick after it is number 2 and
// restarts the sample. Number 3 does not, and number 4 does.
TEST_F(ChannelTest, RetriggerRestartsTheSampleCountingFromTheTrigger) {
    Channel channel = make();
    channel.row(C4, 1, 0, 0, 0);
    channel.update_sample_idx(3000);
    // Every second tick counted from the note's trigger restarts it.
    channel.row(0, 0, 0, 14, 0x92);
    channel.tick();
    EXPECT_EQ(channel.get_sample_idx(), 0);
    channel.update_sample_idx(3000);
    channel.tick();
    EXPECT_GT(channel.get_sample_idx(), 0);
    channel.tick();
    EXPECT_EQ(channel.get_sample_idx(), 0);
}

// Each nibble counts one more than its value: 0x11 is two steps of sound and two of silence, with
// the row as the first step.
TEST_F(ChannelTest, TremorSilencesTheOffPartOfItsCycle) {
    Channel channel = make();
    channel.row(C4, 1, 0, 29, 0x11);
    std::vector<bool> silent{channel.is_silent()};
    for (int t = 0; t < 4; ++t) {
        channel.tick();
        silent.push_back(channel.is_silent());
    }
    EXPECT_EQ(silent, (std::vector<bool>{false, false, true, true, false}));
}

// The channel stays silent on the row and on tick 1. On tick 2 the note starts with volume 16,
// from column value 0x20, and not with the instrument's 48.
TEST_F(ChannelTest, NoteDelayTriggersOnItsTickWithItsVolumeColumn) {
    Channel channel = make();
    channel.row(C4, 1, 0x20, 14, 0xD2);
    EXPECT_TRUE(channel.is_silent());
    channel.tick();
    EXPECT_TRUE(channel.is_silent());
    channel.tick();
    EXPECT_FALSE(channel.is_silent());
    EXPECT_EQ(channel.get_volume(), 16);
    EXPECT_EQ(channel.get_period(), 4609);
}

// The cut sets the volume to 0 on tick 2. The key-off on tick 2 silences as well, because
// instrument 1 has no active volume envelope to fade with.
TEST_F(ChannelTest, CutsAndKeyOffsOnTheirTick) {
    Channel cut = make();
    cut.row(C4, 1, 0, 14, 0xC2);
    cut.tick();
    EXPECT_EQ(cut.get_volume(), 48);
    cut.tick();
    EXPECT_EQ(cut.get_volume(), 0);
    EXPECT_TRUE(cut.is_silent());

    Channel off = make();
    off.row(C4, 1, 0, 20, 2);
    off.tick();
    EXPECT_TRUE(off.is_key_on());
    off.tick();
    EXPECT_FALSE(off.is_key_on());
    EXPECT_TRUE(off.is_silent());
}

TEST_F(ChannelTest, KeyOffWithoutEnvelopeSilencesAtOnce) {
    Channel channel = make();
    channel.row(C4, 1, 0, 0, 0);
    EXPECT_FALSE(channel.is_silent());
    channel.row(KEY_OFF, 0, 0, 0, 0);
    EXPECT_TRUE(channel.is_silent());
}

// The fade takes 1024 from 32768 on each tick and nothing on the key-off row itself. It therefore
// lasts 32 ticks: after 31 there is 1024 left, and the next one ends the note.
TEST_F(ChannelTest, KeyOffWithEnvelopeFadesFromTheNextTick) {
    Channel channel = make();
    channel.row(C4, 4, 0, 0, 0);
    channel.row(KEY_OFF, 0, 0, 0, 0);
    EXPECT_EQ(channel.get_fade_out_volume(), 32768);
    EXPECT_FALSE(channel.is_silent());
    ticks(channel, 31);
    EXPECT_EQ(channel.get_fade_out_volume(), 1024);
    channel.tick();
    EXPECT_EQ(channel.get_fade_out_volume(), 0);
    EXPECT_TRUE(channel.is_silent());
}

// Parameter 1 starts at point 256, well past the 100 points of instrument 2. A parameter of 0
// starts from the beginning; if it repeated the last offset, the second note would be silent too.
TEST_F(ChannelTest, OffsetPastTheEndOfAOneShotSilences) {
    Channel channel = make();
    channel.row(C4, 2, 0, 9, 0x01);
    EXPECT_TRUE(channel.is_silent());
    channel.row(C4, 2, 0, 9, 0x00);
    EXPECT_FALSE(channel.is_silent());
}

// The values are read from the fixture's own variable, which shows that the channel writes through
// to it. The slide 0x20 adds 2 per tick, and a setting of 200 is held to 64.
TEST_F(ChannelTest, GlobalVolumeIsSharedAndSlides) {
    Channel channel = make();
    channel.row(C4, 1, 0, 16, 32);
    EXPECT_EQ(global_volume, 32);
    channel.row(0, 0, 0, 17, 0x20);
    channel.tick();
    EXPECT_EQ(global_volume, 34);
    channel.row(0, 0, 0, 16, 200);
    EXPECT_EQ(global_volume, 64);
}

// The two gains share 32768 in 256ths: panning 128 gives half to each side, and 255 leaves 1/256
// on the left, which is 128. The slide 0x20 lowers the panning by 2, from 255 to 253. Only the
// envelope reaches the true edge, with 0 on the left.
TEST_F(ChannelTest, PanningGainsAndSlides) {
    Channel channel = make();
    channel.row(C4, 1, 0x50, 0, 0);
    EXPECT_EQ(channel.get_left_gain(), 16384);
    EXPECT_EQ(channel.get_right_gain(), 16384);
    channel.row(0, 0, 0, 8, 255);
    EXPECT_EQ(channel.get_left_gain(), 128);
    EXPECT_EQ(channel.get_right_gain(), 32640);
    channel.row(0, 0, 0, 25, 0x20);
    channel.tick();
    EXPECT_EQ(channel.get_panning(), 253);

    Channel enveloped = make();
    enveloped.row(C4, 5, 0, 0, 0);
    EXPECT_EQ(enveloped.get_left_gain(), 0);
    EXPECT_EQ(enveloped.get_right_gain(), 32768);
}

// The row stores the value and the first tick passes it on; the four later ticks must not repeat
// it.
TEST_F(ChannelTest, HookIsCalledOnceOnTheFirstTick) {
    Channel channel = make();
    std::vector<int> calls;
    channel.setZListener([&](int value) { calls.push_back(value); });
    channel.row(C4, 1, 0, 35, 7);
    EXPECT_TRUE(calls.empty());
    ticks(channel, 5);
    EXPECT_EQ(calls, std::vector<int>{7});
}

// With 300 instruments, number 256 is a real one at volume 64, so a reset that played it would
// show up in the volume and the silence check.
TEST_F(ChannelTest, ResetPlaysNoNoteEvenWithInstrument256) {
    song.set_num_instruments(300);
    for (int k = 1; k <= 300; ++k) song.set_instrument(k, instrument_with(square(64, true)));
    Channel channel = make();
    EXPECT_TRUE(channel.is_silent());
    EXPECT_EQ(channel.get_volume(), 0);
    EXPECT_EQ(channel.get_period(), 4672);
}

// Two slide ticks bring the period to its lowest value, where the step is 386368. Times 3445 that
// still fits 31 bits, so the arpeggio is needed: its first tick raises the key by 15 and the step
// to more than twice as much.
TEST_F(ChannelTest, PositionAdvanceDoesNotOverflowForFastNotesAndLongTicks) {
    Channel channel = make();
    channel.row(96, 1, 0, 1, 0xDF);
    ticks(channel, 2);
    channel.row(0, 0, 0, 0, 0xFF);
    channel.tick();
    const int64_t step = channel.get_step();
    // Guards the test itself: without a product above 2^31, 32-bit arithmetic would pass too.
    ASSERT_GT(step * 3445, int64_t{1} << 31);
    const int64_t before = channel.get_sample_idx();
    channel.update_sample_idx(3445);
    // The note has not advanced before, so no fraction is carried over and the shifted product is
    // the exact distance.
    EXPECT_EQ(channel.get_sample_idx() - before, (step * 3445) >> 15);
}

}  // namespace
}  // namespace fallingblocks::modplayer

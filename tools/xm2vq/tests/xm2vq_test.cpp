#include <xm2vq/xm_convert.hpp>
#include <xm2vq/xm_module.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace fallingblocks::songtools {
namespace {

XmModule two_channel_song() {
    XmModule song;
    song.channels = 2;
    song.restart = 1;
    song.orders = {0, 0};
    XmInstrument ins;
    ins.name = "lead";
    ins.vibrato_type = 1;
    ins.vibrato_depth = 4;
    ins.volume_envelope = {{{0, 64}, {10, 20}}, 1, 0, 1, true, true, false};
    XmSample eight;
    eight.sixteen_bit = false;
    eight.points = {256, -512, 32512};
    eight.relative_note = -5;
    eight.finetune = 37;
    eight.loop = XmLoop::ping_pong;
    eight.loop_start = 1;
    eight.loop_length = 2;
    XmSample sixteen;
    sixteen.points = {1, -2, 30000, -30000};
    ins.samples = {eight, sixteen};
    song.instruments.push_back(ins);
    XmPattern pattern;
    pattern.rows = 4;
    pattern.cells.resize(8);
    pattern.cells[0] = {49, 1, 0xF3, 0, 0};
    pattern.cells[3] = {0, 0, 0, 25, 0x12};
    pattern.cells[5] = {0, 0, 0, 25, 0x21};
    pattern.cells[6] = {97, 0, 0, 14, 0x31};
    song.patterns.push_back(pattern);
    return song;
}

TEST(Xm, WrittenFilesReadBackTheSame) {
    const XmModule song = two_channel_song();
    const XmModule read = read_xm(write_xm(song));
    EXPECT_EQ(read.channels, 2);
    EXPECT_EQ(read.orders, song.orders);
    ASSERT_EQ(read.patterns.size(), 1u);
    for (std::size_t c = 0; c < song.patterns[0].cells.size(); ++c) {
        const Cell& a = song.patterns[0].cells[c];
        const Cell& b = read.patterns[0].cells[c];
        EXPECT_TRUE(a.key == b.key && a.instrument == b.instrument && a.volume == b.volume && a.effect == b.effect &&
                    a.param == b.param)
            << "cell " << c;
    }
    const XmInstrument& ins = read.instruments.at(0);
    EXPECT_EQ(ins.volume_envelope.points, song.instruments[0].volume_envelope.points);
    EXPECT_TRUE(ins.volume_envelope.sustain_on);
    ASSERT_EQ(ins.samples.size(), 2u);
    EXPECT_EQ(ins.samples[0].points, song.instruments[0].samples[0].points);
    EXPECT_EQ(ins.samples[0].loop, XmLoop::ping_pong);
    EXPECT_EQ(ins.samples[0].loop_length, 2);
    EXPECT_EQ(ins.samples[0].finetune, 37);
    EXPECT_EQ(ins.samples[1].points, song.instruments[0].samples[1].points);
}

TEST(Xm, RejectsOtherFiles) {
    const std::vector<uint8_t> not_xm(400, 'x');
    EXPECT_THROW(read_xm(not_xm), std::runtime_error);
    std::vector<uint8_t> cut = write_xm(two_channel_song());
    cut.resize(cut.size() / 2);
    EXPECT_THROW(read_xm(cut), std::runtime_error);
}

TEST(Xm, ConversionListsWhatSoundsDifferent) {
    VqContainer container;
    const std::vector<Difference> found = add_xm_song(container, two_channel_song(), "t/");
    const auto count_of = [&](const std::string& start) {
        const auto it = std::find_if(found.begin(), found.end(), [&](const Difference& d) { return d.what.starts_with(start); });
        return it == found.end() ? 0 : it->count;
    };
    EXPECT_EQ(count_of("panning slide"), 2);
    EXPECT_EQ(count_of("volume-column tone portamento"), 1);
    EXPECT_EQ(count_of("E0x (filter), E3x"), 1);
    EXPECT_EQ(count_of("auto-vibrato"), 1);
    EXPECT_EQ(count_of("the restart position"), 1);
    EXPECT_EQ(found.size(), 5u);
    EXPECT_EQ(std::find_if(found.begin(), found.end(), [](const Difference& d) { return d.what.starts_with("panning"); })->first_at,
              "pattern 0 row 1 channel 1");

    ASSERT_EQ(container.samples.size(), 2u);
    EXPECT_EQ(container.samples[0].name, "t/i1s1");
    EXPECT_EQ(container.samples[0].bits, 8);
    EXPECT_EQ(container.samples[0].transpose, (-5 * 128 + 37) * 64 / 3);
    EXPECT_TRUE(container.samples[0].ping_pong);
    EXPECT_TRUE(container.samples[0].panning_given);
    EXPECT_EQ(container.samples[1].bits, 16);
    EXPECT_EQ(container.songs.at(0).instrument_names, std::vector<std::string>{"t/i1"});
}

}  // namespace
}  // namespace fallingblocks::songtools

/*
 * Checks the container reader against containers built in memory, both well formed and damaged.
 * The good ones go through the container writer and back through unpack, and their songs,
 * instruments and samples are compared with what was put in. Where the writer would not produce
 * the wanted bytes, records are put together field by field and then deflated. The damaged ones go
 * through the player, which must report the error and still deliver silence.
 */
#include <modplayer/container.hpp>
#include <modplayer/data_input.hpp>
#include <modplayer/vq_player.hpp>

#include <xm2vq/byte_writer.hpp>
#include <xm2vq/container_writer.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fallingblocks::modplayer {
namespace {

using songtools::ByteWriter;
using songtools::VqContainer;
using songtools::VqInstrument;
using songtools::VqSample;
using songtools::VqSong;

VqSample sample_named(const std::string& name, int volume) {
    VqSample s;
    s.name = name;
    s.volume = volume;
    songtools::set_points_16(s, std::vector<int16_t>{100, -200, 300, -400, 500, -600});
    return s;
}

VqContainer small_container() {
    VqContainer c;
    VqSample looped = sample_named("looped", 40);
    looped.panning_given = true;
    looped.panning = 200;
    looped.transpose = -1000;
    looped.loop_start = 2;
    looped.loop_length = 3;
    looped.ping_pong = true;
    c.samples.push_back(looped);
    VqInstrument ins;
    ins.name = "lead";
    // The second name has no sample record, so the reader has to cope with a slot it cannot fill.
    ins.sample_names = {"looped", "nowhere"};
    // The map is indexed from 0, so entry 48 belongs to key 49 and sends it to the second,
    // unresolved sample.
    ins.key_map[48] = 1;
    // The sustain point is given by its index, 1, and becomes tick 10 when read. The last point,
    // 900, is far above the full scale of 64.
    ins.volume_envelope = {{{0, 0}, {10, 64}, {20, 900}}, 1, 0, 2, true, true, false};
    ins.vibrato_depth = 3;
    ins.fade_out = 512;
    c.instruments.push_back(ins);
    VqInstrument empty;
    empty.name = "empty";
    c.instruments.push_back(empty);
    VqSong song;
    song.linear_periods = false;
    song.speed = 4;
    song.tempo = 140;
    song.channels = 3;
    song.orders = {1, 0};
    // 48 cells are 16 rows of 3 channels. The second pattern is empty, and the order list plays it
    // first.
    song.patterns = {{16, songtools::pack_cells(std::vector<songtools::Cell>(48))}, {0, {}}};
    // Instrument numbers follow this list from 1, so the name that is not found still keeps number
    // 2 and "empty" stays number 3.
    song.instrument_names = {"lead", "missing", "empty"};
    song.duration = 123456;
    c.songs.push_back(song);
    return c;
}

TEST(Container, ReadsSamplesInstrumentsAndSongs) {
    const Container loaded = unpack(songtools::write_container(small_container()));
    ASSERT_EQ(loaded.songs.size(), 1u);
    EXPECT_EQ(loaded.durations, std::vector<int>{123456});
    Module& song = *loaded.songs[0];
    EXPECT_FALSE(song.linear_periods);
    EXPECT_EQ(song.default_speed, 4);
    EXPECT_EQ(song.default_tempo, 140);
    EXPECT_EQ(song.global_volume, 64);
    EXPECT_EQ(song.channel_gain, 32768);
    EXPECT_EQ(song.get_num_channels(), 3);
    EXPECT_EQ(song.get_initial_panning(2), 128);
    EXPECT_EQ(song.get_sequence_length(), 2);
    EXPECT_EQ(song.get_pattern_from_sequence(0).num_rows, 0);
    EXPECT_EQ(song.get_pattern_from_sequence(1).num_rows, 16);

    const Instrument& lead = song.get_instrument(1);
    EXPECT_EQ(lead.name, "lead");
    EXPECT_EQ(lead.get_num_samples(), 2);
    EXPECT_EQ(lead.vibrato_depth, 3);
    EXPECT_EQ(lead.volume_fade_out, 512);
    EXPECT_TRUE(lead.volume_envelope_active);
    EXPECT_TRUE(lead.get_volume_envelope().sustain);
    EXPECT_EQ(lead.get_volume_envelope().sustain_tick, 10);
    EXPECT_EQ(lead.get_volume_envelope().calculate_ampl(30), 64);  // 900 is held to full scale
    // Key 49 maps to the unnamed second sample, which falls back to the first.
    const Sample& sample = lead.get_sample_from_key(49);
    EXPECT_EQ(sample.name, "looped");
    EXPECT_EQ(sample.volume, 40);
    EXPECT_TRUE(sample.set_panning);
    EXPECT_EQ(sample.panning, 200);
    EXPECT_EQ(sample.transpose, -1000);
    // The ping-pong loop of 3 points is stored forwards and then backwards, so it is 6 long when
    // played.
    EXPECT_EQ(sample.get_loop_length(), 6);
    // Same address: the missing instrument and number 0 both give the module's default object.
    EXPECT_EQ(&song.get_instrument(2), &song.get_instrument(0));
    EXPECT_EQ(song.get_instrument(3).name, "empty");
    // No points leave just the padding of a one-shot: 8 zeros, 8 fade values and 16 zeros.
    EXPECT_EQ(song.get_instrument(3).get_sample(0).get_sample_data().size(), 32u);
}

// Three records carry the same name, with volumes 40, 11 and 22, and the instrument gets the last.
TEST(Container, LaterRecordsReplaceEarlierNames) {
    VqContainer c = small_container();
    c.samples.push_back(sample_named("looped", 11));
    c.samples.push_back(sample_named("looped", 22));
    const Container loaded = unpack(songtools::write_container(c));
    EXPECT_EQ(loaded.songs[0]->get_instrument(1).get_sample(0).volume, 22);
}

// Sends raw packed bytes through a whole container, because the decoded points can only be seen in
// the finished sample. No loop is set, so the sample is stored as a one-shot, whose padding is cut
// off again.
std::vector<int16_t> decoded(int bits, int count, std::vector<uint8_t> bytes) {
    VqContainer c;
    VqSample s;
    s.name = "s";
    s.bits = bits;
    s.point_count = count;
    s.packed = std::move(bytes);
    c.samples.push_back(s);
    VqInstrument ins;
    ins.name = "i";
    ins.sample_names = {"s"};
    c.instruments.push_back(ins);
    VqSong song;
    song.instrument_names = {"i"};
    c.songs.push_back(song);
    const Container loaded = unpack(songtools::write_container(c));
    const std::vector<int16_t>& buffer = loaded.songs[0]->get_instrument(1).get_sample(0).get_sample_data();
    // A one-shot buffer is 8 zeros, the points, 8 fade values and 16 zeros.
    return {buffer.begin() + 8, buffer.end() - 24};
}

TEST(Container, DecodesEveryPacking) {
    struct Case {
        int bits;
        int count;
        std::vector<uint8_t> bytes;
        std::vector<int16_t> points;
    };
    // 16-bit points have the high byte first. 8-bit points are differences: 10 gives 10 x 256 =
    // 2560, and adding 246 wraps round to 0. Smaller sizes start from the high bits, so 0x7F is 7
    // and then -1, giving 28672 and -4096. Whole bytes are unpacked, so a count of 3 in 4 bits
    // yields four points. A size of 3 bits yields none.
    const std::vector<Case> cases = {
        {16, 2, {0x12, 0x34, 0xFF, 0xFE}, {0x1234, -2}},
        {8, 3, {10, 246, 0}, {2560, 0, 0}},
        {4, 3, {0x7F, 0x80}, {28672, -4096, -32768, 0}},
        {2, 4, {0x1B}, {0, 16385, -32765, -16378}},
        {1, 8, {0x80}, {-32767, 1, 1, 1, 1, 1, 1, 1}},
        {3, 4, {1, 2, 3, 4}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(decoded(c.bits, c.count, c.bytes), c.points) << c.bits << " bits";
}

// An inflated container whose one song record has the given body.
std::vector<uint8_t> with_song_body(const ByteWriter& body) {
    ByteWriter out;
    // No samples and no instruments come before the single song.
    out.u8(0);
    out.u8(0);
    out.u8(1);
    out.record(body);
    return songtools::deflate_bytes(out.bytes);
}

// Ends right after the number of orders, so that each caller can go on with whatever it wants to
// be wrong.
ByteWriter song_header(int orders) {
    ByteWriter song;
    song.flag(false);
    song.u16(0);
    song.flag(true);
    song.u16(6);
    song.u16(125);
    song.u8(2);
    song.u16(orders);
    return song;
}

// These counts are signed 16-bit values: 0xFFFB is 65531 - 65536 = -5. A negative count takes no
// bytes from the record, so the duration of 77 is still found in its place.
TEST(Container, NegativeCountsReadAsNone) {
    ByteWriter song = song_header(0xFFFB);  // -5 orders
    song.u16(0xFFFF);                       // -1 patterns
    song.u16(0x8000);                       // -32768 instruments
    song.i32(77);
    const Container loaded = unpack(with_song_body(song));
    EXPECT_EQ(loaded.songs[0]->get_sequence_length(), 0);
    EXPECT_EQ(loaded.songs[0]->get_num_patterns(), 0);
    EXPECT_EQ(loaded.songs[0]->get_num_instruments(), 0);
    EXPECT_EQ(loaded.durations, std::vector<int>{77});
}

// The point count and the number of payload bytes are separate, so a record can claim more than it
// holds.
std::vector<uint8_t> sample_record(int bits, int32_t count, std::size_t payload) {
    ByteWriter sample;
    sample.text("s");
    sample.u8(64);
    sample.flag(false);
    sample.u8(0);
    sample.i32(0);
    sample.u8(bits);
    sample.i32(0);
    sample.i32(0);
    sample.flag(false);
    sample.i32(count);
    sample.raw(std::vector<uint8_t>(payload, 0x55));
    ByteWriter out;
    out.u8(1);
    out.record(sample);
    out.u8(0);
    out.u8(0);
    return songtools::deflate_bytes(out.bytes);
}

struct DamagedCase {
    const char* name;
    std::vector<uint8_t> bytes;
    // Only a part of the error text has to match.
    const char* message;
};

std::vector<DamagedCase> damaged_containers() {
    const std::vector<uint8_t> good = songtools::write_container(small_container());
    ByteWriter negative_record;
    negative_record.u8(1);
    negative_record.i32(-5);
    ByteWriter long_record;
    long_record.u8(1);
    // Claims a million bytes where a single one follows.
    long_record.i32(1000000);
    long_record.u8(0);
    ByteWriter many_sample_names;
    many_sample_names.u8(0);
    many_sample_names.u8(1);
    ByteWriter instrument;
    instrument.text("i");
    // The record ends here, without a single name.
    instrument.u16(65535);
    many_sample_names.record(instrument);
    ByteWriter orders = song_header(30000);
    ByteWriter pattern_bytes = song_header(0);
    pattern_bytes.u16(1);
    pattern_bytes.u16(64);
    // One pattern of 64 rows claims the largest 32-bit length, so a check that added it to the
    // read position in 32 bits would overflow.
    pattern_bytes.i32(0x7FFFFFFF);
    ByteWriter instrument_names = song_header(0);
    instrument_names.u16(0);
    instrument_names.u16(30000);
    // Complete except for the four bytes of the duration at the end.
    ByteWriter no_duration = song_header(0);
    no_duration.u16(0);
    no_duration.u16(0);
    // The bomb is one byte over the limit once inflated but very small when packed. The 16-bit
    // count would need about 4 GiB, a size that does not fit 32 signed bits. The case above the
    // cap brings enough bytes for its 17 x 2^20 one-bit points, so only the cap of 16 x 2^20 can
    // reject it.
    return {
        {"not zlib", {'h', 'e', 'l', 'l', 'o'}, "does not inflate"},
        {"cut short", {good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2)}, "cut short"},
        {"a zlib bomb", songtools::deflate_bytes(std::vector<uint8_t>(MAX_INFLATED_BYTES + 1, 0)), "more than 32 MiB"},
        {"nothing inside", songtools::deflate_bytes(std::vector<uint8_t>{}), "needs 1 bytes, 0 left"},
        {"a record of negative length", songtools::deflate_bytes(negative_record.bytes), "negative length -5"},
        {"a record longer than the data", songtools::deflate_bytes(long_record.bytes), "needs 1000000 bytes"},
        {"a huge 16-bit point count", sample_record(16, 0x7FFFFFFF, 10), "16-bit points"},
        {"a negative point count", sample_record(8, -3, 0), "negative point count"},
        {"more points than the cap", sample_record(1, int32_t{17} << 20, (std::size_t{17} << 20) / 8), "more than 16777216 points"},
        {"65535 sample names in no data", songtools::deflate_bytes(many_sample_names.bytes), "sample names"},
        {"30000 orders in no data", with_song_body(orders), "orders"},
        {"pattern bytes past the end", with_song_body(pattern_bytes), "pattern bytes"},
        {"30000 instrument names in no data", with_song_body(instrument_names), "instrument names"},
        {"a song without its duration", with_song_body(no_duration), "needs 4 bytes"},
    };
}

TEST(Container, DamagedContainersGiveAClearErrorAndSilence) {
    for (const DamagedCase& c : damaged_containers()) {
        VQPlayer player(c.bytes);
        EXPECT_NE(player.get_load_error().find(c.message), std::string::npos)
            << c.name << ": \"" << player.get_load_error() << "\"";
        EXPECT_EQ(player.get_num_songs(), 0) << c.name;
        // No songs are loaded, so number 3 is out of range and selects the silent module.
        player.play(3, 0);
        std::vector<float> out;
        EXPECT_EQ(player.processSound(out, false), VQPlayer::maxFrames) << c.name;
        // Compared exactly: silence must be true zeros for the full block, not just very quiet.
        EXPECT_EQ(out, std::vector<float>(2 * VQPlayer::maxFrames, 0.0f)) << c.name;
    }
}

}  // namespace
}  // namespace fallingblocks::modplayer

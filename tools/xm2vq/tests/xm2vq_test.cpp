/*
 * Checks the XM reader, writer and converter against small songs built in memory. Most tests pass
 * a song through write_xm and read_xm, or hand it to add_xm_song and inspect the container and the
 * list of differences it returns. Damaged inputs are made by patching or cutting written bytes,
 * and the last test runs the converter program itself to check its exit status, error text and
 * output file.
 */
#include <xm2vq/xm_convert.hpp>
#include <xm2vq/xm_module.hpp>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fallingblocks::songtools {
namespace {

// Shared by several tests, whose expected counts depend on the exact cells, instrument and restart
// value here; adding an effect can change the differences the conversion test counts.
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
    // Multiples of 256, because an 8-bit sample keeps only the high byte: these are stored as 1,
    // -2 and 127 and can be read back exactly.
    eight.points = {256, -512, 32512};
    eight.relative_note = -5;
    eight.finetune = 37;
    eight.loop = XmLoop::ping_pong;
    eight.loop_start = 1;
    eight.loop_length = 2;
    XmSample sixteen;
    // The step from 30000 to -30000 is -60000, too large for 16 bits, so this sample also covers
    // the wrap-around of the stored differences.
    sixteen.points = {1, -2, 30000, -30000};
    ins.samples = {eight, sixteen};
    song.instruments.push_back(ins);
    XmPattern pattern;
    pattern.rows = 4;
    // Cells run row by row, so the index is row * channels + channel: with 2 channels, cell 3 is
    // row 1 channel 1 and cell 6 is row 3 channel 0.
    pattern.cells.resize(8);
    pattern.cells[0] = {49, 1, 0xF3, 0, 0};
    pattern.cells[3] = {0, 0, 0, 25, 0x12};
    pattern.cells[5] = {0, 0, 0, 25, 0x21};
    pattern.cells[6] = {97, 0, 0, 14, 0x31};
    song.patterns.push_back(pattern);
    return song;
}

// Compares fields one by one, on a song that holds both sample widths, a loop, an envelope and a
// partly empty pattern.
TEST(Xm, WrittenFilesReadBackTheSame) {
    const XmModule song = two_channel_song();
    const XmModule read = read_xm(write_xm(song));
    EXPECT_EQ(read.channels, 2);
    EXPECT_EQ(read.orders, song.orders);
    // ASSERT rather than EXPECT, since the loop below indexes the pattern and must not run without
    // it.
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
    // The half that remains still holds the complete 336-byte song header, so the reader has to
    // notice the missing data later on.
    cut.resize(cut.size() / 2);
    EXPECT_THROW(read_xm(cut), std::runtime_error);
}

// Small files that would have the reader go round in circles or allocate
// far more than they could hold: each is refused before that.
TEST(Xm, HeadersThatGoBackOrClaimMoreThanTheFileHoldsAreRefused) {
    const std::vector<uint8_t> good = write_xm(two_channel_song());
    // 60 bytes of identification, the 20 bytes of sizes and settings, then 256 orders, which gives
    // offset 336. Within the same header the pattern count lies at 60 + 4 + 3 * 2 = 70 and the
    // instrument count at 72.
    const std::size_t pattern = 60 + 20 + 256;  // the first pattern header
    // Overwrites bytes in a fresh copy of the good file, so each case carries a single change and
    // the length stays the same.
    const auto patched = [&](std::size_t at, std::initializer_list<uint8_t> bytes) {
        std::vector<uint8_t> xm = good;
        std::copy(bytes.begin(), bytes.end(), xm.begin() + static_cast<std::ptrdiff_t>(at));
        return xm;
    };
    // The expected message is a fragment of the exception text, which ties each refusal to its own
    // check. At pattern + 5, past the 4-byte size and the type byte, lies the row count; the
    // packed size follows it, so the last case sets that to 0 as well.
    struct Case {
        const char* what;
        std::vector<uint8_t> xm;
        const char* message;
    } cases[] = {
        {"pattern header sized below what is read", patched(pattern, {1, 0, 0, 0}), "jumps back"},
        {"65535 patterns", patched(70, {0xFF, 0xFF}), "claims 65535 patterns"},
        {"65535 instruments", patched(72, {0xFF, 0xFF}), "claims 65535 instruments"},
        {"rows beyond the packed cells", patched(pattern + 5, {0xFF, 0xFF}), "pattern of 65535 rows by 2 channels"},
        {"empty pattern of 65535 rows", patched(pattern + 5, {0xFF, 0xFF, 0, 0}), "pattern of 65535 rows"},
    };
    for (const Case& c : cases) {
        try {
            read_xm(c.xm);
            ADD_FAILURE() << c.what << ": read";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
        }
    }
    // The unpatched bytes must still load, otherwise the refusals above could come from the base
    // file.
    EXPECT_NO_THROW(read_xm(good));
}

TEST(Xm, ConversionListsWhatSoundsDifferent) {
    VqContainer container;
    const std::vector<Difference> found = add_xm_song(container, two_channel_song(), "t/");
    // Matches on the start of the description and gives 0 if nothing was listed, so a missing
    // entry fails as a wrong count.
    const auto count_of = [&](const std::string& start) {
        const auto it = std::find_if(found.begin(), found.end(), [&](const Difference& d) { return d.what.starts_with(start); });
        return it == found.end() ? 0 : it->count;
    };
    // The order list plays the pattern twice, yet its two slides count as 2: cells are counted
    // where they are stored, not each time they are played.
    EXPECT_EQ(count_of("panning slide"), 2);
    EXPECT_EQ(count_of("volume-column tone portamento"), 1);
    EXPECT_EQ(count_of("E0x (filter), E3x"), 1);
    // One for the instrument, although it has two samples.
    EXPECT_EQ(count_of("auto-vibrato"), 1);
    EXPECT_EQ(count_of("the restart position"), 1);
    // The five entries counted above must be the whole list, so a newly reported difference fails
    // here.
    EXPECT_EQ(found.size(), 5u);
    EXPECT_EQ(std::find_if(found.begin(), found.end(), [](const Difference& d) { return d.what.starts_with("panning"); })->first_at,
              "pattern 0 row 1 channel 1");

    ASSERT_EQ(container.samples.size(), 2u);
    EXPECT_EQ(container.samples[0].name, "t/i1s1");
    EXPECT_EQ(container.samples[0].bits, 8);
    // Relative note and finetune merge into one number at 128 finetune steps to a semitone: -640 +
    // 37 = -603, and -603 * 64 / 3 = -12864. An octave of 1536 steps comes to 32768.
    EXPECT_EQ(container.samples[0].transpose, (-5 * 128 + 37) * 64 / 3);
    EXPECT_TRUE(container.samples[0].ping_pong);
    EXPECT_TRUE(container.samples[0].panning_given);
    EXPECT_EQ(container.samples[1].bits, 16);
    EXPECT_EQ(container.songs.at(0).instrument_names, std::vector<std::string>{"t/i1"});
}

// One channel, so a cell's index is also its row. There are no instruments, and the cells stay at
// their defaults until a test fills them.
XmModule one_pattern_song(int rows) {
    XmModule song;
    song.channels = 1;
    song.orders = {0};
    XmPattern pattern;
    pattern.rows = rows;
    pattern.cells.resize(static_cast<std::size_t>(rows));
    song.patterns.push_back(pattern);
    return song;
}

// Only the parameter 0xBF is reported; the 0xB3 in row 2 must not add to the count or become the
// first place named.
TEST(Xm, FineVolumeSlideDownByFifteenIsListed) {
    XmModule song = one_pattern_song(8);
    song.patterns[0].cells[2] = {0, 0, 0, 14, 0xB3};
    song.patterns[0].cells[5] = {0, 0, 0, 14, 0xBF};
    song.patterns[0].cells[7] = {0, 0, 0, 14, 0xBF};
    VqContainer container;
    const std::vector<Difference> found = add_xm_song(container, song, "t/");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_TRUE(found[0].what.starts_with("EBF raises the volume by 15")) << found[0].what;
    EXPECT_EQ(found[0].count, 2);
    EXPECT_EQ(found[0].first_at, "pattern 0 row 5 channel 0");
    // The reported text has to equal an entry of known_differences() in full, not just share its
    // beginning.
    EXPECT_NE(std::find(known_differences().begin(), known_differences().end(), found[0].what),
              known_differences().end());
}

// Tests both sides of the limit. The long pattern is second in its song, so the message has to
// name index 1 and the valid pattern before it must not hide the error.
TEST(Xm, PatternsOfMoreThan256RowsAreRefused) {
    VqContainer container;
    EXPECT_NO_THROW(add_xm_song(container, one_pattern_song(256), "a/"));
    EXPECT_EQ(container.songs.at(0).patterns.at(0).rows, 256);
    XmModule song = one_pattern_song(4);
    song.patterns.push_back(one_pattern_song(257).patterns[0]);
    try {
        add_xm_song(container, song, "b/");
        ADD_FAILURE() << "a pattern of 257 rows was converted";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "pattern 1 has 257 rows; a pattern holds at most 256");
    }
}

TEST(Xm, TheConverterExitsWithAnErrorAndWritesNothingForALongPattern) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("xm2vq-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // write_xm sets no limit of 256 rows, so the refusal has to come from the converter.
    const std::vector<uint8_t> xm = write_xm(one_pattern_song(300));
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the converter opens it.
    std::ofstream(dir / "long.xm", std::ios::binary)
        .write(reinterpret_cast<const char*>(xm.data()), static_cast<std::streamsize>(xm.size()));
    const std::string command = std::string(XM2VQ_PATH) + " -o " + (dir / "out.vq").string() + " " +
                                (dir / "long.xm").string() + " >/dev/null 2>" + (dir / "errors.txt").string();
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not an exit code; WEXITSTATUS means something only after
    // a normal exit.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    std::ifstream errors(dir / "errors.txt");
    std::string message((std::istreambuf_iterator<char>(errors)), {});
    // The whole error output is compared, including the program prefix and the newline, so an
    // extra warning would fail too.
    EXPECT_EQ(message, "xm2vq: pattern 0 has 300 rows; a pattern holds at most 256\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "out.vq"));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace fallingblocks::songtools

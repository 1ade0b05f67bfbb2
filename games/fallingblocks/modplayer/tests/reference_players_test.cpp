// The same XM song played here (after conversion) and by two reference players: rows and
// ticks start at the same frames, and single notes sound at the same pitch.
#include "song_builder.hpp"
#include "test_songs.hpp"

#include <modplayer/container.hpp>
#include <modplayer/vq_player.hpp>

#include <libopenmpt/libopenmpt.h>
#include <xmp.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace fallingblocks::modplayer {
namespace {

using testing::TickStart;

constexpr int RATE = 44100;

// Owns a libxmp context with the song loaded and playback started. Check loaded before relying on
// it, since either step can fail.
struct XmpPlayer {
    explicit XmpPlayer(const std::vector<uint8_t>& xm) : context(xmp_create_context()) {
        // Playback is started only if loading returned 0, because && stops at the first failure.
        loaded = xmp_load_module_from_memory(context, xm.data(), static_cast<long>(xm.size())) == 0 &&
                 xmp_start_player(context, RATE, 0) == 0;
    }
    ~XmpPlayer() {
        // The player is ended before its module is released, and the context goes last because
        // both calls need it. The context is freed even when loading failed.
        if (loaded) {
            xmp_end_player(context);
            xmp_release_module(context);
        }
        xmp_free_context(context);
    }
    // A copy would hold the same context and free it a second time.
    XmpPlayer(const XmpPlayer&) = delete;
    XmpPlayer& operator=(const XmpPlayer&) = delete;

    xmp_context context;
    bool loaded = false;
};

// Owns a libopenmpt module. The pointer is null when the data could not be loaded, which the
// destructor allows for.
struct OpenmptModule {
    explicit OpenmptModule(const std::vector<uint8_t>& xm)
        : module(openmpt_module_create_from_memory2(xm.data(), xm.size(), nullptr, nullptr, nullptr, nullptr, nullptr,
                                                    nullptr, nullptr)) {}
    ~OpenmptModule() {
        if (module) openmpt_module_destroy(module);
    }
    OpenmptModule(const OpenmptModule&) = delete;
    OpenmptModule& operator=(const OpenmptModule&) = delete;

    openmpt_module* module;
};

// Every tick of the song's first pass as this player plays it.
std::vector<TickStart> our_ticks(const std::vector<uint8_t>& container) {
    Container loaded = unpack(container);
    Engine engine(RATE);
    engine.set_module(*loaded.songs[0]);
    testing::TickRecorder recorder(engine);
    // The first tick is taken before the loop, since its position 0/0/0 is also the loop's end
    // condition. The loop relies on the song returning to order 0, row 0 after its last row; a
    // song that jumped there earlier would be cut short.
    std::vector<TickStart> ticks{recorder.next()};
    for (TickStart t = recorder.next(); t.order != 0 || t.row != 0 || t.tick != 0; t = recorder.next()) ticks.push_back(t);
    return ticks;
}

// Collects the ticks of one pass from libxmp, which renders exactly one tick per xmp_play_frame
// call. A failed load is reported as a test failure and gives an empty list.
std::vector<TickStart> xmp_ticks(const std::vector<uint8_t>& xm) {
    XmpPlayer player(xm);
    EXPECT_TRUE(player.loaded);
    std::vector<TickStart> ticks;
    int64_t frame = 0;
    xmp_frame_info info{};
    while (player.loaded && xmp_play_frame(player.context) == 0) {
        xmp_get_frame_info(player.context, &info);
        // A loop count above zero means that this tick already belongs to the second pass, so it
        // is left out.
        if (info.loop_count > 0) break;
        ticks.push_back({info.pos, info.row, info.frame, frame});
        // The buffer size is in bytes and a frame of 16-bit stereo takes four: 3528 bytes are 882
        // frames. Adding it after the push keeps frame at the start of the tick.
        frame += info.buffer_size / 4;
    }
    return ticks;
}

TEST(ReferencePlayers, TicksStartAtTheSameFramesAsInLibxmp) {
    const songtools::XmModule song = testing::timing_song();
    const std::vector<TickStart> ours = our_ticks(testing::container_of(song));
    const std::vector<TickStart> theirs = xmp_ticks(songtools::write_xm(song));
    // Has to be fatal, because the loop below indexes both lists with the same i.
    ASSERT_EQ(ours.size(), theirs.size());
    for (std::size_t i = 0; i < ours.size(); ++i) {
        EXPECT_EQ(ours[i].order, theirs[i].order) << "tick " << i;
        EXPECT_EQ(ours[i].row, theirs[i].row) << "tick " << i;
        EXPECT_EQ(ours[i].tick, theirs[i].tick) << "tick " << i;
        EXPECT_NEAR(static_cast<double>(ours[i].frame), static_cast<double>(theirs[i].frame), 2.0) << "tick " << i;
    }
}

TEST(ReferencePlayers, RowsStartAtTheSameTimesAsInLibopenmpt) {
    const songtools::XmModule song = testing::timing_song();
    std::vector<TickStart> rows;
    for (const TickStart& t : our_ticks(testing::container_of(song)))
        if (t.tick == 0) rows.push_back(t);

    OpenmptModule theirs(songtools::write_xm(song));
    ASSERT_NE(theirs.module, nullptr);
    // libopenmpt is asked for its position between reads, so a row start is seen up to one chunk
    // late. Smaller chunks sharpen the measurement but need more calls.
    constexpr int CHUNK = 8;
    std::vector<float> scratch(2 * CHUNK);
    std::vector<TickStart> seen;
    int64_t frame = 0;
    // Stops after one minute of sound even if the expected number of rows never turns up; the size
    // check then fails instead of the test hanging.
    while (seen.size() < rows.size() && frame < 60 * RATE) {
        const int order = openmpt_module_get_current_order(theirs.module);
        const int row = openmpt_module_get_current_row(theirs.module);
        // A row is counted when the position differs from the last one seen, so a row that
        // directly repeats itself counts once. The position is read before the chunk is rendered,
        // which makes frame the start of that chunk.
        if (seen.empty() || seen.back().order != order || seen.back().row != row) seen.push_back({order, row, 0, frame});
        openmpt_module_read_interleaved_float_stereo(theirs.module, RATE, CHUNK, scratch.data());
        frame += CHUNK;
    }
    ASSERT_EQ(seen.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].order, seen[i].order) << "row " << i;
        EXPECT_EQ(rows[i].row, seen[i].row) << "row " << i;
        // Two chunks, 16 frames, cover the delay from polling plus small differences in tick
        // length.
        EXPECT_NEAR(static_cast<double>(rows[i].frame), static_cast<double>(seen[i].frame), 2.0 * CHUNK) << "row " << i;
    }
}

// Frequency of the left channel between two frames, from its rising zero crossings.
double frequency(const std::vector<float>& stereo, int from, int to) {
    double first = -1;
    double last = -1;
    int crossings = 0;
    for (int i = from; i < to; ++i) {
        const float a = stereo[2 * static_cast<std::size_t>(i)];
        // Reads one frame ahead, so the buffer must hold at least to + 1 frames.
        const float b = stereo[2 * static_cast<std::size_t>(i + 1)];
        if (a < 0 && b >= 0) {
            // Places the crossing between the two samples by linear interpolation: a = -0.25 and b
            // = 0.75 give i + 0.25. Whole frames would be too coarse for a comparison in cents.
            const double at = i + a / (a - b);
            if (first < 0) first = at;
            last = at;
            ++crossings;
        }
    }
    // n crossings enclose n - 1 periods: 101 crossings over 10000 frames give 100 * 44100 / 10000
    // = 441 Hz. With fewer than two there is no period to measure and the result is 0.
    return crossings > 1 ? (crossings - 1) * RATE / (last - first) : 0;
}

// Requests whole blocks until there is enough, so the result can be longer than the frames asked
// for.
std::vector<float> ours_rendered(const std::vector<uint8_t>& container, int frames) {
    VQPlayer player(container);
    player.play(0, 0);
    std::vector<float> out;
    while (out.size() < 2 * static_cast<std::size_t>(frames)) player.processSound(out, false);
    return out;
}

std::vector<float> xmp_rendered(const std::vector<uint8_t>& xm, int frames) {
    XmpPlayer player(xm);
    std::vector<int16_t> pcm(2 * static_cast<std::size_t>(frames));
    // The size is given in bytes, four for each stereo frame.
    xmp_play_buffer(player.context, pcm.data(), frames * 4, 0);
    // The samples keep their 16-bit scale instead of being brought to -1 to 1. That is enough
    // here, since the frequency depends only on where the signal crosses zero.
    return {pcm.begin(), pcm.end()};
}

std::vector<float> openmpt_rendered(const std::vector<uint8_t>& xm, int frames) {
    OpenmptModule player(xm);
    std::vector<float> out(2 * static_cast<std::size_t>(frames));
    openmpt_module_read_interleaved_float_stereo(player.module, RATE, static_cast<std::size_t>(frames), out.data());
    return out;
}

// An octave is 1200 cents, so 880 against 440 gives 1200. A frequency of 0 on either side gives an
// infinite or undefined result, which fails the comparison rather than passing as a match.
double cents(double f, double reference) { return 1200 * std::log2(f / reference); }

TEST(ReferencePlayers, SingleNotesSoundAtTheSamePitch) {
    struct Case {
        const char* name;
        bool linear;
        std::vector<int> keys;
        int relative_note;
        int finetune;
    };
    const std::vector<Case> cases = {
        {"linear periods", true, {13, 25, 40, 49, 58, 73, 85}, 0, 0},
        {"amiga periods", false, {13, 25, 40, 49, 58, 73}, 0, 0},
        {"linear, relative note and finetune", true, {25, 49, 61}, -5, 37},
        {"amiga, relative note and finetune", false, {25, 49, 61}, 7, -77},
    };
    for (const Case& c : cases) {
        const songtools::XmModule song = testing::pitch_song(c.linear, c.keys, c.relative_note, c.finetune);
        const std::vector<uint8_t> xm = songtools::write_xm(song);
        // All three renders cover the same length, one slot of PITCH_NOTE_FRAMES per key, so one
        // window fits the same note in each.
        const int frames = static_cast<int>(c.keys.size()) * testing::PITCH_NOTE_FRAMES;
        const std::vector<float> ours = ours_rendered(testing::container_of(song), frames);
        const std::vector<float> xmp = xmp_rendered(xm, frames);
        const std::vector<float> openmpt = openmpt_rendered(xm, frames);
        for (std::size_t n = 0; n < c.keys.size(); ++n) {
            // The middle of each note, clear of its attack and of the next note.
            const int from = static_cast<int>(n) * testing::PITCH_NOTE_FRAMES + 4000;
            // Leaves out 4000 frames at both ends of the note, so PITCH_NOTE_FRAMES has to be well
            // above 8000 for the window to hold enough periods.
            const int to = from + testing::PITCH_NOTE_FRAMES - 8000;
            // The references differ from each other by up to 3 cents (period tables, finetune).
            const double f = frequency(ours, from, to);
            EXPECT_NEAR(cents(f, frequency(xmp, from, to)), 0.0, 5.0) << c.name << ", key " << c.keys[n] << ": " << f << " Hz";
            EXPECT_NEAR(cents(f, frequency(openmpt, from, to)), 0.0, 5.0) << c.name << ", key " << c.keys[n] << ": " << f << " Hz";
        }
    }
}

}  // namespace
}  // namespace fallingblocks::modplayer

// The music player on the runtime's mixer, on the manual clock (no device, frames pulled as time
// passes): what is mixed is exactly what the player renders, request after request.
#include "saw_songs.hpp"

#include <modplayer/sample_stream_output.hpp>

#include <xm2vq/container_writer.hpp>

#include "qf/internal/test_hooks.hpp"
#include "qf/log.hpp"
#include "qf/loop.hpp"
#include "qf/sound.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace fallingblocks::modplayer {
namespace {

using songtools::Cell;

// One song: a looped saw playing a rising note on every fourth row, so that no two requests
// sound alike.
std::vector<uint8_t> saw_song() {
    songtools::VqContainer c = testing::saw_container();
    songtools::VqSong song = testing::song_on_saw();
    std::vector<Cell> cells(32);
    for (int row = 0; row < 32; row += 4) cells[static_cast<std::size_t>(row)] = {static_cast<uint8_t>(40 + row), 1, 0, 0, 0};
    song.patterns.push_back({32, songtools::pack_cells(cells)});
    song.orders.push_back(0);
    c.songs.push_back(song);
    return songtools::write_container(c);
}

// The song's first frames as the player renders them, request after request.
std::vector<float> rendered(const std::vector<uint8_t>& bytes, std::size_t frames) {
    VQPlayer player(bytes);
    player.play(0, 0);
    std::vector<float> out;
    while (out.size() < 2 * frames) player.processSound(out, false);
    out.resize(2 * frames);
    return out;
}

std::size_t frame_at(int64_t ms) { return static_cast<std::size_t>(ms * qf::kSoundRate / 1000); }

class SampleStreamOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        loop.useManualClock();
        qf::SoundMixer::stopAll();
        qf::SoundMixer::setVolume(1);
        qf::test_hooks::captureMixedSound(true);
        output.connect(player);
    }
    void TearDown() override {
        output.stop();
        qf::test_hooks::captureMixedSound(false);
    }
    // The captured frames [from, from + count) equal the reference's [at, at + count).
    static void expect_frames(std::size_t from, const std::vector<float>& reference, std::size_t at, std::size_t count) {
        const std::vector<float>& mixed = qf::test_hooks::capturedSound();
        ASSERT_LE(2 * (from + count), mixed.size());
        ASSERT_LE(2 * (at + count), reference.size());
        for (std::size_t i = 0; i < 2 * count; ++i)
            ASSERT_EQ(mixed[2 * from + i], reference[2 * at + i]) << "value " << i << " of the frames from " << from;
    }

    qf::Loop& loop = qf::Loop::instance();
    std::vector<uint8_t> bytes = saw_song();
    bool suspended = false;
    int requests = 0, suspended_requests = 0;
    SampleStreamOutput output{[this] {
        ++requests;
        if (suspended) ++suspended_requests;
        return suspended;
    }};
    VQPlayer player{bytes, &output};
};

TEST_F(SampleStreamOutputTest, MixesWhatThePlayerRendersAcrossRequests) {
    qf::trace::Capture trace;
    player.play(0, 0);
    ASSERT_NE(output.channel(), nullptr);
    EXPECT_EQ(requests, 0);  // asked on the loop, not inside play()
    loop.advance(500);
    EXPECT_EQ(requests, 3);  // 22050 frames in requests of 8192
    expect_frames(0, rendered(bytes, frame_at(500)), 0, frame_at(500));
    EXPECT_TRUE(output.channel()->playing());
    EXPECT_TRUE(trace.contains("sound", "play stream volume=1"));
}

TEST_F(SampleStreamOutputTest, SuspendedRequestsAreShortSilenceAndTheStreamGoesOn) {
    suspended = true;
    player.play(0, 0);
    loop.advance(200);
    // Each request got 1024 silent frames, and none of them ended the stream.
    EXPECT_EQ(suspended_requests, static_cast<int>(frame_at(200) / VQPlayer::SUSPENDED_FRAMES) + 1);
    EXPECT_TRUE(output.channel()->playing());
    suspended = false;
    loop.advance(400);
    EXPECT_TRUE(output.channel()->playing());
    const std::size_t silent = static_cast<std::size_t>(suspended_requests) * VQPlayer::SUSPENDED_FRAMES;
    const std::vector<float>& mixed = qf::test_hooks::capturedSound();
    ASSERT_GT(mixed.size(), 2 * silent);
    EXPECT_EQ(std::vector<float>(mixed.begin(), mixed.begin() + std::ptrdiff_t(2 * silent)),
              std::vector<float>(2 * silent, 0.0f));
    // The song waited: it starts from its beginning once the sound is back.
    const std::size_t heard = frame_at(600) - silent;
    expect_frames(silent, rendered(bytes, heard), 0, heard);
}

TEST_F(SampleStreamOutputTest, StopDropsTheStreamAndResumeGoesOnFromTheNextRequest) {
    qf::trace::Capture trace;
    player.play(0, 0);
    loop.advance(200);
    const std::shared_ptr<qf::SoundChannel> first = output.channel();
    const int requests_before_stop = requests;
    player.stop();
    EXPECT_FALSE(first->playing());
    EXPECT_EQ(output.channel(), nullptr);
    EXPECT_TRUE(trace.contains("sound", "stop stream"));
    loop.advance(100);
    EXPECT_EQ(requests, requests_before_stop);

    player.resume();
    ASSERT_NE(output.channel(), nullptr);
    loop.advance(300);
    // What the first stream had been given but not yet played is gone; the engine goes on from
    // where its last request left it.
    const std::size_t continued = static_cast<std::size_t>(requests_before_stop) * VQPlayer::maxFrames;
    const std::size_t heard = frame_at(600) - frame_at(300);
    expect_frames(frame_at(300), rendered(bytes, continued + heard), continued, heard);
}

}  // namespace
}  // namespace fallingblocks::modplayer

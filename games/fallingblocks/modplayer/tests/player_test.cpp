/*
 * Drives the player through its public calls with a small container built in memory. Instead of a
 * sound device, a counting output notes starts and stops, and the tests pull the sound block by
 * block themselves. Changes of song and position show only after a request, so most checks request
 * a block first. Where the sound itself matters, it is compared with that of a second player which
 * took the undisturbed path.
 */
#include "saw_songs.hpp"

#include <modplayer/vq_player.hpp>

#include <xm2vq/container_writer.hpp>

#include <gtest/gtest.h>

#include <vector>

namespace fallingblocks::modplayer {
namespace {

using songtools::Cell;

// Three songs of one looped saw: each order of song s plays key 37 + 12 s + the order's number.
std::vector<uint8_t> three_songs() {
    songtools::VqContainer c = testing::saw_container();
    for (int s = 0; s < 3; ++s) {
        songtools::VqSong song = testing::song_on_saw();
        for (int order = 0; order < 3; ++order) {
            std::vector<Cell> cells(16);
            cells[0] = {static_cast<uint8_t>(37 + 12 * s + order), 1, 0, 0, 0};
            song.patterns.push_back({16, songtools::pack_cells(cells)});
            song.orders.push_back(static_cast<uint8_t>(order));
        }
        song.duration = 1000 + s;
        c.songs.push_back(song);
    }
    return songtools::write_container(c);
}

class CountingOutput : public OutputStream {
public:
    void start() override { ++starts; }
    void stop() override { ++stops; }
    int starts = 0;
    int stops = 0;
};

std::vector<float> request(VQPlayer& player, bool suspended = false) {
    std::vector<float> out;
    player.processSound(out, suspended);
    return out;
}

class PlayerTest : public ::testing::Test {
protected:
    std::vector<uint8_t> bytes = three_songs();
    CountingOutput output;
    // Declared last because it is constructed from the two members above, and destroyed first,
    // while the output still exists.
    VQPlayer player{bytes, &output};
};

TEST_F(PlayerTest, ReadsTheSongsAndTheirDurations) {
    EXPECT_EQ(player.get_load_error(), "");
    EXPECT_EQ(player.get_num_songs(), 3);
    EXPECT_EQ(player.get_song_duration(2), 1002);
    EXPECT_EQ(player.get_song_duration(3), 0);
}

TEST_F(PlayerTest, PlayStartsTheOutputOnceAndIgnoresTheCurrentSong) {
    player.play(1, 0);
    EXPECT_EQ(output.starts, 1);
    EXPECT_TRUE(player.is_output_running());
    const std::vector<float> first = request(player);
    EXPECT_EQ(first.size(), 2u * VQPlayer::maxFrames);
    player.play(1, 2);
    const std::vector<float> second = request(player);
    EXPECT_EQ(output.starts, 1);
    EXPECT_EQ(player.get_engine().get_current_sequence_index(), 0);  // not restarted at order 2

    VQPlayer fresh(bytes);
    fresh.play(1, 0);
    request(fresh);
    // The second block of an undisturbed player must match exactly, which shows that the repeated
    // play call left the song where it was.
    EXPECT_EQ(request(fresh), second);
}

TEST_F(PlayerTest, SongSwitchesAtTheNextRequestFromItsStartOrder) {
    player.play(0, 0);
    request(player);
    const int period = player.get_engine().get_channel(0).get_period();
    player.play(2, 2);
    // Asking for another song leaves the engine alone until the next request, so the old period
    // still stands here.
    EXPECT_EQ(player.get_engine().get_channel(0).get_period(), period);
    request(player);
    EXPECT_EQ(player.get_engine().get_current_sequence_index(), 2);
    // Song 2 at order 2 plays key 37 + 24 + 2 = 63, so the linear period is 7744 - 64 * 63 = 3712.
    EXPECT_EQ(player.get_engine().get_channel(0).get_period(), 7744 - 64 * (37 + 24 + 2));
}

TEST_F(PlayerTest, ShouldPlayWaitsForTheMusicToBeSwitchedOn) {
    player.shouldPlay(1, 1);
    EXPECT_EQ(output.starts, 0);
    // The song and order given to shouldPlay are remembered, and the first resume starts the
    // output with them. A second resume finds it running and does not start it again.
    player.resume();
    EXPECT_EQ(output.starts, 1);
    player.resume();
    EXPECT_EQ(output.starts, 1);
    request(player);
    EXPECT_EQ(player.get_engine().get_current_sequence_index(), 1);
}

TEST_F(PlayerTest, StopAndResumeContinueWhereTheSongWas) {
    VQPlayer reference(bytes);
    reference.play(0, 0);
    request(reference);
    const std::vector<float> expected = request(reference);

    player.play(0, 0);
    request(player);
    player.stop();
    player.stop();
    EXPECT_EQ(output.stops, 1);
    EXPECT_FALSE(player.is_output_running());
    player.resume();
    // This is the player's second block, so it has to equal the reference's second: nothing is
    // skipped or repeated across the stop.
    EXPECT_EQ(request(player), expected);
}

TEST_F(PlayerTest, SuspendedRequestsGetSilenceAndTheSongWaits) {
    VQPlayer reference(bytes);
    reference.play(0, 0);
    const std::vector<float> expected = request(reference);

    player.play(0, 0);
    const std::vector<float> silent = request(player, true);
    // A suspended request gets a block of its own length, SUSPENDED_FRAMES, and does not advance
    // the song: the following request still returns the first block.
    EXPECT_EQ(silent, std::vector<float>(2 * VQPlayer::SUSPENDED_FRAMES, 0.0f));
    EXPECT_EQ(player.get_engine().get_current_sequence_index(), 0);
    EXPECT_EQ(request(player), expected);
}

TEST_F(PlayerTest, ASongTheContainerLacksIsSilence) {
    player.play(7, 0);
    EXPECT_EQ(request(player), std::vector<float>(2 * VQPlayer::maxFrames, 0.0f));
}

}  // namespace
}  // namespace fallingblocks::modplayer

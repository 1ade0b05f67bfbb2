// The sound facade's rules on recording fakes of the effect channels and
// the music player.
#include "fakes.hpp"

#include <gtest/gtest.h>

namespace fallingblocks {
namespace {

using test::FakeEffects;
using test::FakeMusic;

// Members are destroyed in reverse order, so the facade goes first. Its destructor still stops
// channels and shuts the music down, which needs the fakes alive.
struct AudioTest : ::testing::Test {
  std::unique_ptr<Storage> storage = test::memoryStorage();
  FakeEffects effects;
  FakeMusic music;
  test::FixedRandom random;
  std::unique_ptr<Audio> audio = std::make_unique<Audio>(AudioPorts{*storage, effects, music, random});
};

TEST_F(AudioTest, ABonusLoopRequestedEveryFrameSoundsOnceAtItsFirstVolume) {
  audio->playSfx(Audio::FX_BONUS, 40);
  // At 500 ms an ordinary effect would be cut and restarted, so a single play shows that the bonus
  // loop is exempt from that rule.
  effects.played[0]->position = 500;
  for (int frame = 0; frame < 10; ++frame) audio->playSfx(Audio::FX_BONUS, 90);
  ASSERT_EQ(effects.played.size(), 1u);
  EXPECT_EQ(effects.played[0]->loops, Audio::BONUS_LOOPS);
  // Volume 40 on the scale of 100 becomes 0.4; the ten requests at 90 left it alone.
  EXPECT_DOUBLE_EQ(effects.played[0]->volume, 0.4);
  // Once stopped, the next request starts the loop anew.
  audio->stopSfx(Audio::FX_BONUS);
  audio->playSfx(Audio::FX_BONUS);
  EXPECT_EQ(effects.played.size(), 2u);
  EXPECT_TRUE(effects.played[0]->stopped);
}

// A second request of a running effect: before 70 ms it only takes the new
// volume, from 70 ms on it cuts the first and starts from the beginning.
TEST_F(AudioTest, ARepeatedEffectIsRelevelledEarlyAndRestartedLater) {
  // 69.9 and 70 stand on either side of the limit. An effect that was cut keeps its first volume
  // of 0.3, since the new one goes to the second channel.
  struct Case {
    double position;
    std::size_t plays;
    bool firstStopped;
    double firstVolume;
  } cases[] = {{0, 1, false, 0.8}, {69.9, 1, false, 0.8}, {70, 2, true, 0.3}, {400, 2, true, 0.3}};
  for (const Case& c : cases) {
    // Fresh fakes and a fresh facade per case, so that played[0] is the case's own first request.
    FakeEffects fx;
    Audio a(AudioPorts{*storage, fx, music, random});
    a.playSfx(Audio::FX_GROUP_REMOVED, 30);
    fx.played[0]->position = c.position;
    a.playSfx(Audio::FX_GROUP_REMOVED, 80);
    EXPECT_EQ(fx.played.size(), c.plays) << c.position;
    EXPECT_EQ(fx.played[0]->stopped, c.firstStopped) << c.position;
    EXPECT_DOUBLE_EQ(fx.played[0]->volume, c.firstVolume) << c.position;
    EXPECT_EQ(fx.played.back()->loops, 0);
    // The last play is the relevelled first one or the restarted second one; both must end at the
    // volume asked for last.
    EXPECT_DOUBLE_EQ(fx.played.back()->volume, 0.8);
  }
}

TEST_F(AudioTest, EffectsSwitchedOffStopEverythingAndRestartNothing) {
  audio->playSfx(Audio::FX_BONUS);
  audio->playSfx(Audio::FX_TIME);
  audio->setSfxEnabled(false);
  // Both channels stop, the loop as well as the single effect.
  EXPECT_EQ(effects.sounding(), 0u);
  EXPECT_FALSE(storage->getBoolean(Storage::SFX_SETTING));
  audio->playSfx(Audio::FX_BONUS);
  EXPECT_EQ(effects.played.size(), 2u) << "no effect while switched off, the bonus loop neither";
  audio->setSfxEnabled(true);
  EXPECT_EQ(effects.played.size(), 2u) << "switching on restarts nothing";
  audio->playSfx(Audio::FX_BONUS);
  EXPECT_EQ(effects.played.size(), 3u) << "the slot was emptied: the loop starts anew";
  EXPECT_TRUE(storage->getBoolean(Storage::SFX_SETTING));
}

TEST_F(AudioTest, StopWorksWhateverTheSwitchesAndSuspendedStartsNothing) {
  audio->playSfx(Audio::FX_BONUS);
  audio->suspend();
  audio->playSfx(Audio::FX_SHIU);
  EXPECT_EQ(effects.played.size(), 1u);
  audio->setSfxEnabled(false);
  // The facade is now suspended and switched off at once, a state in which a play request would be
  // dropped; a stop request must still be accepted.
  audio->stopSfx(Audio::FX_BONUS);
  EXPECT_TRUE(effects.played[0]->stopped);
}

TEST_F(AudioTest, IdsOutsideTheTableAreIgnoredAndVolumesHeldToTheScale) {
  // The ids just below and just past the table, and one far outside it.
  for (int id : {-1, int(Audio::EFFECT_COUNT), 1000}) {
    audio->playSfx(id);
    audio->stopSfx(id);
    EXPECT_FALSE(audio->holdsChannel(id));
  }
  EXPECT_TRUE(effects.played.empty());
  struct Case {
    int volume;
    double setting;
  } cases[] = {{150, 1.0}, {100, 1.0}, {50, 0.5}, {0, 0.0}, {-20, 0.0}};
  for (const Case& c : cases) {
    // Frees the slot first. Otherwise the effect would still be held at position 0, and the
    // request would relevel it instead of starting a new play with its own volume.
    audio->stopSfx(Audio::FX_SLIDE);
    audio->playSfx(Audio::FX_SLIDE, c.volume);
    EXPECT_DOUBLE_EQ(effects.played.back()->volume, c.setting) << c.volume;
  }
}

TEST_F(AudioTest, AChannelThatCouldNotBeHadCountsAsNotPlaying) {
  // The fake now returns null instead of a channel. If the facade marked the slot as taken all the
  // same, later bonus requests would be ignored as repeats.
  effects.channelsAvailable = false;
  audio->playSfx(Audio::FX_BONUS);
  EXPECT_FALSE(audio->holdsChannel(Audio::FX_BONUS));
  effects.channelsAvailable = true;
  audio->playSfx(Audio::FX_BONUS);
  EXPECT_TRUE(audio->holdsChannel(Audio::FX_BONUS)) << "the next request tries again";
  EXPECT_EQ(effects.played.size(), 1u);
}

TEST_F(AudioTest, TheMusicSwitchDrivesThePlayerAndIsStoredUnlessSuspended) {
  ASSERT_TRUE(audio->isMsxEnabled());
  // The first call repeats the initial value and the third repeats the second, so four calls leave
  // two traces on the player.
  audio->setMsxEnabled(true);
  audio->setMsxEnabled(false);
  audio->setMsxEnabled(false);
  audio->setMsxEnabled(true);
  EXPECT_EQ(music.calls, (std::vector<std::string>{"stop", "resume"})) << "an unchanged value touches nothing";
  audio->suspend();
  audio->setMsxEnabled(false);
  EXPECT_TRUE(storage->getBoolean(Storage::MSX_SETTING)) << "suspended: the stored switch stays";
  EXPECT_EQ(music.calls.back(), "stop");
  audio->resume();
  // The same value as before the resume, but now it reaches the store.
  audio->setMsxEnabled(false);
  EXPECT_FALSE(storage->getBoolean(Storage::MSX_SETTING));
}

TEST_F(AudioTest, SongsStartAtOnceOrWaitForTheSwitchAndTheGameSongStartsAtARandomOrder) {
  // The game song takes its order from the random source: 0.7 gives order 2 and 0.34 gives order
  // 1. The menu and game-over songs get order 0 whatever the value. With the music off, a song is
  // handed over by shouldPlay instead of play.
  random.value = 0.7;
  audio->playMsx(Audio::MUSIC_MENU);
  audio->playMsx(Audio::MUSIC_INGAME);
  audio->setMsxEnabled(false);
  random.value = 0.34;
  audio->playMsx(Audio::MUSIC_INGAME);
  audio->playMsx(Audio::MUSIC_GAME_OVER);
  EXPECT_EQ(music.calls, (std::vector<std::string>{"play 0 0", "play 3 2", "stop", "shouldPlay 3 1", "shouldPlay 2 0"}));
}

TEST_F(AudioTest, TheFacadeGoneLeavesNoChannelAndNoMusicOutput) {
  audio->playSfx(Audio::FX_BONUS);
  audio->playSfx(Audio::FX_TIME);
  audio->playMsx(Audio::MUSIC_MENU);
  audio.reset();
  EXPECT_EQ(effects.sounding(), 0u);
  EXPECT_EQ(music.calls.back(), "shutDown");
}

TEST_F(AudioTest, AfterTheShutDownNothingSoundsAgain) {
  audio->playSfx(Audio::FX_BONUS);
  audio->playMsx(Audio::MUSIC_MENU);
  // Switched off beforehand so that switching on after the shut-down is a real change, which would
  // otherwise resume the player.
  audio->setMsxEnabled(false);
  audio->shutDown();
  audio->setMsxEnabled(true);
  audio->playMsx(Audio::MUSIC_INGAME);
  audio->playSfx(Audio::FX_SHIU);
  EXPECT_EQ(effects.sounding(), 0u);
  EXPECT_EQ(music.calls.back(), "shutDown") << "nothing starts the output after the shut-down";
  // Emptied so that a second shut-down from the destructor would show up.
  music.calls.clear();
  audio.reset();
  EXPECT_TRUE(music.calls.empty()) << "shut down once";
}

} // namespace
} // namespace fallingblocks

// Sounds, channels, sample-data streams and the mixer, on the manual clock:
// no audio device is opened, each loop turn mixes the frames of the elapsed
// time, and the test reads the mixed frames back.
#include "qf/internal/test_hooks.hpp"
#include "qf/log.hpp"
#include "qf/loop.hpp"
#include "qf/sound.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>

using namespace qf;

namespace {

// A 16-bit PCM WAV file in memory.
Bytes wav(int rate, int channels, const std::vector<std::int16_t>& samples) {
  Bytes out;
  auto put = [&](std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
  };
  auto tag = [&](const char* t) {
    for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(t[i]));
  };
  std::uint32_t data = std::uint32_t(samples.size() * 2);
  tag("RIFF");
  put(36 + data, 4);
  tag("WAVE");
  tag("fmt ");
  put(16, 4);
  put(1, 2);
  put(std::uint32_t(channels), 2);
  put(std::uint32_t(rate), 4);
  put(std::uint32_t(rate * channels * 2), 4);
  put(std::uint32_t(channels * 2), 2);
  put(16, 2);
  tag("data");
  put(data, 4);
  for (auto s : samples) put(std::uint16_t(s), 2);
  return out;
}

std::vector<std::int16_t> samples(std::size_t n, std::int16_t (*f)(std::size_t)) {
  std::vector<std::int16_t> v(n);
  for (std::size_t i = 0; i < n; ++i) v[i] = f(i);
  return v;
}

// 441 Hz square at +-0.5 for 100 ms; 0.25 for 50 ms; i / 1024 for 20 ms.
std::int16_t square(std::size_t i) { return i % 100 < 50 ? 16384 : -16384; }
std::int16_t dc(std::size_t) { return 8192; }
std::int16_t ramp(std::size_t i) { return std::int16_t(i * 32); }
float rampAt(std::size_t i) { return float(i) / 1024; }

Bytes fromBase64(std::string_view text) {
  static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  Bytes out;
  std::uint32_t acc = 0;
  int bits = 0;
  for (char c : text) {
    const char* d = std::strchr(digits, c);
    if (!d || c == 0) continue;
    acc = acc << 6 | std::uint32_t(d - digits);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(std::uint8_t(acc >> bits));
    }
  }
  return out;
}

// 40 ms of a 441 Hz sine at 0.5, mono at 22050 Hz, made here with libsndfile's MP3 encoder.
const char* const kSineMp3 =
    "//NwxAAAAAAAAAAAAEluZm8AAAAPAAAABAAAA5EAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEBAgICAgICAgICAgICAgICAgICAgICA"
    "gICAgMDAwMDAwMDAwMDAwMDAwMDAwMDAwMDAwMD/////////////////////////////////AAAAG0xBTUUzLjEwMAFuAAAAAAAA"
    "AAAUOCQDTiIAADgAAAOR9XzlsAAAAAAAAAAAAAAAAAD/83DEACBwqnwNWjAAQLRgwZhQphQ5hw5hw4CDrPSMMAAMeTM6nNi5N/DO"
    "G9NqrM+TAQ9H9TRnDDF2LsZw5D+SwLBwGAwGAwsncQYQIIAhLg+H+GJT38p5/lPP8p7+jggD4PvB8HAQOKDAPh+XAgIaAffo8Hwf"
    "B8HwcBAEAQDAPg+D4PgQEAQBCBwfB+hQYQIgIBQDBcPDEsPJokDOmEAHmbJuGKG5hQCDS4UhItDNz8DjsaDGcf/zcsQnKQtueA+d"
    "mACo6dAAIFQ2BHAwKAEDJ0DxMDhVJ24WJA2aABAv4fqFzoYBFJf4gsHxDki5RQP/kOHOGWJkc0c0pf/45w5xMkVICUiLEWMf//yK"
    "kVMiLEWMS6XTIvF4xLv///+RUyIsXjEumqi8ktFlJP/////0VZilMkUS6kkTRiXSZMi8TSof/9t1WwJxgAAhmsUAoJ4DFx0DG6wL"
    "ATQAJnZqRWLB0QaKX1MBdBbwGKyAl//zcsQsMQPGpCubiAANzR0A/EQiGAYk6Q7dMTQQTFaCziaN2+wzIyY4xlCHpFExZJt7xmR3"
    "DMEAHWXh3KROJOYo7fckBzyVI4tEsQcihNKWtEySdv/8uk+T5MGZOlYnDAppFYqJGKLJVqU6K///kXKJkeLRPlwvF0ny+TB0unyc"
    "XZJXrWyWr///mB1IrGhfMTI0NC+YF41L5fMFmp8uKArYxlZJijqUtp0vC/E6RxukJYxujhZCVP/zcsQSI4Fd8APPMAEmxxHaJqtF"
    "9Li4qY5lFdhJJaaChKgYBYDAJI0iRypmWJEtNI6aRn1Vejqc0jLEsaq3vMuajlJFQbwU0KyGxTYJsIbFSiuDeBWIqE4b+JoLkNx/"
    "xXDgp4L8VgKbFgroR0I4FYGZDfBcTQo4G/E0KyG4m9FZDYrYr8mgrEVCTEFNRTMuMTAwqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqq"
    "qqqqqqqqqqqqqqqqqg==";

std::size_t frameAt(std::int64_t ms) { return std::size_t(ms * kSoundRate / 1000); }

struct Frame {
  std::size_t at;
  float left, right;
};

class SoundTest : public ::testing::Test {
protected:
  void SetUp() override {
    loop.useManualClock();
    SoundMixer::stopAll();
    SoundMixer::setVolume(1);
    Sound::registerBytes("square", wav(kSoundRate, 1, samples(4410, square)));
    Sound::registerBytes("dc", wav(kSoundRate, 1, samples(2205, dc)));
    Sound::registerBytes("ramp", wav(kSoundRate, 1, samples(882, ramp)));
    test_hooks::captureMixedSound(true);
  }
  void TearDown() override {
    SoundMixer::stopAll();
    test_hooks::captureMixedSound(false);
  }
  static void expectFrames(const std::vector<Frame>& frames) {
    const auto& out = test_hooks::capturedSound();
    for (auto& f : frames) {
      ASSERT_LT(2 * f.at + 1, out.size()) << "frame " << f.at;
      EXPECT_FLOAT_EQ(out[2 * f.at], f.left) << "left of frame " << f.at;
      EXPECT_FLOAT_EQ(out[2 * f.at + 1], f.right) << "right of frame " << f.at;
    }
  }
  static auto counter(int& n) {
    return [&n](Event& e) {
      EXPECT_EQ(e.type(), Event::SOUND_COMPLETE);
      ++n;
    };
  }
  Loop& loop = Loop::instance();
};

TEST_F(SoundTest, MixesChannelsWithVolumePanAndGlobalVolume) {
  auto sq = Sound::byName("square")->play(0, 0, {0.5, -1});
  Sound::byName("dc")->play(0, 0, {1, 0.5});
  // From timers: they run before the loop turn's mixing.
  loop.timers().setTimeout(10, [&] { sq->setSoundTransform({1, 0}); });
  loop.timers().setTimeout(20, [] { SoundMixer::setVolume(0.5); });
  loop.timers().setTimeout(30, [] { SoundMixer::setVolume(4); });
  loop.advance(31);
  // Balance law: full left silences the right side, half right halves the left.
  expectFrames({{0, 0.25f + 0.125f, 0.25f},
                {50, -0.25f + 0.125f, 0.25f},
                {440, 0.25f + 0.125f, 0.25f},
                // changes apply from the frame of their moment
                {441, 0.5f + 0.125f, 0.5f + 0.25f},
                {450, -0.5f + 0.125f, -0.5f + 0.25f},
                {882, (-0.5f + 0.125f) / 2, (-0.5f + 0.25f) / 2},
                {900, (0.5f + 0.125f) / 2, (0.5f + 0.25f) / 2},
                // the sum is held within full scale
                {1323, 1, 1}});
  EXPECT_EQ(test_hooks::capturedSound().size(), 2 * frameAt(31));
}

TEST_F(SoundTest, LoopsReplayFromTheStartOffsetThenComplete) {
  int completions = 0;
  auto ch = Sound::byName("ramp")->play(10, 2);
  ch->on(Event::SOUND_COMPLETE, counter(completions));
  loop.advance(15);
  EXPECT_DOUBLE_EQ(ch->position(), (441 + 220) * 1000.0 / kSoundRate); // second pass, 220 frames in
  loop.advance(14);
  EXPECT_EQ(completions, 0);
  loop.advance(1);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(ch->playing());
  EXPECT_DOUBLE_EQ(ch->position(), 20);

  // Starting past the end plays nothing and completes, however many loops.
  auto past = Sound::byName("ramp")->play(1000, 2147483647);
  past->on(Event::SOUND_COMPLETE, counter(completions));
  loop.advance(1);
  EXPECT_EQ(completions, 2);
  expectFrames({{0, rampAt(441), rampAt(441)},
                {440, rampAt(881), rampAt(881)},
                {441, rampAt(441), rampAt(441)},
                {1322, rampAt(881), rampAt(881)},
                {1323, 0, 0}});
}

TEST_F(SoundTest, CompletesAfterExactlyItsLengthOnTheLoop) {
  trace::Capture trace;
  int completions = 0;
  auto ch = Sound::byName("square")->play();
  ch->on(Event::SOUND_COMPLETE, counter(completions));
  EXPECT_DOUBLE_EQ(Sound::byName("square")->length(), 100);
  loop.advance(99);
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(ch->playing());
  EXPECT_DOUBLE_EQ(ch->position(), frameAt(99) * 1000.0 / kSoundRate);
  loop.advance(1);
  EXPECT_EQ(completions, 1);
  EXPECT_DOUBLE_EQ(ch->position(), 100);
  loop.advance(100);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(trace.texts("sound"), (std::vector<std::string>{"play square start=0 loops=0 volume=1", "complete square"}));
}

// Past its first stretch a long advance stalls (qf/loop.hpp): the sound,
// like a device whose loop stalls, plays nothing meanwhile and goes on after.
TEST_F(SoundTest, AStalledAdvanceMixesOnlyWhatWasPlayed) {
  test_hooks::captureMixedSound(false); // ten minutes of mixed frames are not wanted here
  auto ch = Sound::byName("square")->play(0, std::numeric_limits<int>::max()); // 100 ms, for years
  ASSERT_TRUE(loop.advance(1'000'000'000'000));
  EXPECT_TRUE(ch->playing());
  EXPECT_DOUBLE_EQ(ch->position(), 100) << "ten minutes played: the 6000th pass just ended";
  loop.advance(30);
  EXPECT_DOUBLE_EQ(ch->position(), frameAt(30) * 1000.0 / kSoundRate);
}

TEST_F(SoundTest, StopAndStopAllSilenceWithoutCompletion) {
  trace::Capture trace;
  int completions = 0;
  auto dc = Sound::byName("dc");
  auto a = dc->play(), b = dc->play(), sq = Sound::byName("square")->play();
  for (auto& c : {a, b, sq}) c->on(Event::SOUND_COMPLETE, counter(completions));
  loop.advance(10);
  a->stop();
  loop.advance(10);
  SoundMixer::stopAll();
  loop.advance(200);
  expectFrames({{0, 0.25f + 0.25f + 0.5f, 1}, {441, 0.25f + 0.5f, 0.75f}, {882, 0, 0}, {frameAt(200), 0, 0}});
  EXPECT_EQ(completions, 0);
  for (auto& c : {a, b, sq}) EXPECT_FALSE(c->playing());
  EXPECT_DOUBLE_EQ(a->position(), 10);
  EXPECT_TRUE(trace.contains("sound", "stop dc"));
  EXPECT_TRUE(trace.contains("sound", "stop all"));

  std::vector<std::shared_ptr<SoundChannel>> many;
  for (std::size_t i = 0; i < SoundMixer::kMaxChannels; ++i) many.push_back(dc->play());
  for (auto& c : many) EXPECT_NE(c, nullptr);
  EXPECT_EQ(dc->play(), nullptr);
}

TEST_F(SoundTest, StreamPlaysEveryBlockUntilItsHandlerEndsIt) {
  std::vector<std::int64_t> asked;
  // Block k holds the value k / 8: the first overshoots the largest block, the second is short,
  // the third is empty, and the fourth ends the stream.
  SampleStream stream([&](SampleBlock& block) {
    asked.push_back(block.position());
    const std::size_t sizes[] = {9000, 1000, 0, 1024};
    float v = float(asked.size()) / 8;
    for (std::size_t i = 0; i < sizes[std::min<std::size_t>(asked.size(), 4) - 1]; ++i) block.write(v, -v);
    if (asked.size() >= 4) block.end();
  });
  Sound::byName("dc")->play();
  int completions = 0;
  auto ch = stream.play({0.5, 0});
  ch->on(Event::SOUND_COMPLETE, counter(completions));
  EXPECT_TRUE(asked.empty()); // asked on the loop, not inside play()

  // The short block plays and the stream asks again; the empty one leaves the rest of that
  // 1024-frame chunk silent (frames 9192 to 9215) and the stream asks again for the next chunk.
  // 8192 + 1000 + 24 + 1024 frames end at frame 10240, inside the 233rd ms.
  loop.advance(232);
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(ch->playing());
  loop.advance(1);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(ch->playing());
  loop.advance(500);
  EXPECT_EQ(asked, (std::vector<std::int64_t>{0, 8192, 9192, 9192}));
  EXPECT_DOUBLE_EQ(ch->position(), 10216 * 1000.0 / kSoundRate);
  const float one = 0.125f * 0.5f, two = 0.25f * 0.5f, four = 0.5f * 0.5f;
  expectFrames({{0, 0.25f + one, 0.25f - one},
                {2205, one, -one},
                {8191, one, -one},
                {8192, two, -two},
                {9191, two, -two},
                {9192, 0, 0},
                {9215, 0, 0},
                {9216, four, -four},
                {10239, four, -four},
                {10240, 0, 0}});
}

TEST_F(SoundTest, ChannelsOfAStoppedDomainGoSilent) {
  auto game = Domain::create("game");
  std::shared_ptr<SoundChannel> effect, music;
  int completions = 0;
  {
    Domain::Scope inGame(game);
    Sound::registerBytes("fx", wav(kSoundRate, 1, samples(4410, dc)));
    effect = Sound::byName("fx")->play(0, 9999);
    effect->on(Event::SOUND_COMPLETE, counter(completions));
    music = SampleStream([](SampleBlock& block) {
              for (std::size_t i = 0; i < SampleBlock::kMaxFrames; ++i) block.write(0.125f, 0.125f);
            }).play();
  }
  EXPECT_EQ(Sound::byName("fx"), nullptr); // the game's own sound
  auto host = Sound::byName("square")->play();
  loop.advance(10);
  game->stop();
  loop.advance(10);
  expectFrames({{0, 0.25f + 0.125f + 0.5f, 0.875f}, {441, 0.5f, 0.5f}});
  EXPECT_FALSE(effect->playing());
  EXPECT_FALSE(music->playing());
  EXPECT_TRUE(host->playing());
  loop.advance(1000);
  EXPECT_EQ(completions, 0);
  Domain::Scope inGame(game);
  EXPECT_EQ(Sound::byName("fx"), nullptr); // dropped with its domain
}

TEST(SoundDecoding, ReadsWavAndMp3AtTheOutputRate) {
  std::vector<std::int16_t> stereo;
  for (std::int16_t i = 0; i < 100; ++i) stereo.insert(stereo.end(), {std::int16_t(i * 64), std::int16_t(-i * 64)});
  auto s = Sound::decode("half", wav(22050, 2, stereo));
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->frames(), 200u);
  auto at = [&](std::size_t frame) { return std::pair(s->sample(frame, 0), s->sample(frame, 1)); };
  auto src = [](double i) { return float(i * 64 / 32768); };
  EXPECT_EQ(at(0), std::pair(0.0f, 0.0f));
  EXPECT_EQ(at(20), std::pair(src(10), -src(10)));
  EXPECT_EQ(at(21), std::pair(src(10.5), -src(10.5)));
  EXPECT_EQ(at(199), std::pair(src(99), -src(99))); // held past the last source frame

  auto mp3 = Sound::decode("sine", fromBase64(kSineMp3));
  ASSERT_NE(mp3, nullptr);
  EXPECT_NEAR(double(mp3->frames()), 1764, 2); // 40 ms: the encoder's delay and padding are trimmed
  double energy = 0;
  for (std::size_t i = 0; i < mp3->frames(); ++i) energy += std::pow(mp3->sample(i, 0), 2);
  EXPECT_NEAR(std::sqrt(energy / double(mp3->frames())), 0.5 / std::sqrt(2.0), 0.03);
}

// 16-bit sounds at the output rate are kept as they are: each sample plays
// as exactly the float it decodes to (s / 32768), a mono one on both sides.
TEST_F(SoundTest, SixteenBitSoundsPlayTheBitsTheyDecodeTo) {
  const std::vector<std::int16_t> left = {0, 1, -1, 12345, -32768, 32767}, right = {7, -7, 32767, -32768, 3, -2};
  struct Case {
    const char* name;
    int channels;
  };
  for (const Case& c : {Case{"mono", 1}, Case{"stereo", 2}}) {
    SCOPED_TRACE(c.name);
    std::vector<std::int16_t> interleaved;
    for (std::size_t i = 0; i < left.size(); ++i) {
      interleaved.push_back(left[i]);
      if (c.channels == 2) interleaved.push_back(right[i]);
    }
    auto s = Sound::decode(c.name, wav(kSoundRate, c.channels, interleaved));
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->frames(), left.size());
    auto expected = [&](std::size_t i, int side) {
      return float(side == 1 && c.channels == 2 ? right[i] : left[i]) / 32768;
    };
    SoundMixer::stopAll();
    test_hooks::captureMixedSound(true);
    s->play(0, 0, {0.75, 0});
    loop.advance(1);
    const auto& out = test_hooks::capturedSound();
    ASSERT_GE(out.size(), 2 * left.size());
    for (std::size_t i = 0; i < left.size(); ++i)
      for (int side : {0, 1}) {
        EXPECT_EQ(s->sample(i, side), expected(i, side)) << "frame " << i << " side " << side;
        EXPECT_EQ(out[2 * i + std::size_t(side)], std::clamp(expected(i, side) * 0.75f, -1.0f, 1.0f))
            << "mixed frame " << i << " side " << side;
      }
  }
}

TEST(SoundDecoding, WhatIsNoSoundGivesNullAndALogLine) {
  Bytes cut = wav(kSoundRate, 1, samples(100, dc));
  cut.resize(30);
  const char text[] = "this is not a sound at all, just some text";
  struct Case {
    const char* name;
    Bytes bytes;
  } cases[] = {{"text", Bytes(text, text + sizeof text)}, {"empty", {}}, {"cut", cut}};
  for (auto& c : cases) {
    trace::Capture trace;
    Sound::registerBytes(c.name, c.bytes);
    EXPECT_EQ(Sound::byName(c.name), nullptr) << c.name;
    EXPECT_TRUE(trace.contains("error", std::string("\"") + c.name + "\"")) << c.name;
  }
  EXPECT_EQ(Sound::byName("never registered"), nullptr);
}

} // namespace

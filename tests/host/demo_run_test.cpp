// The runtime demo run headless: it plays the falling-blocks menu song through the game's music
// player (in that game's module demomusic.qfm), and its audio output opens quietly whatever sound
// device the machine has.
#include "host_run.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Unsets an environment variable for one scope.
class WithoutVariable {
public:
  explicit WithoutVariable(const char* name) : name_(name) {
    if (const char* v = std::getenv(name)) saved_ = v;
    ::unsetenv(name);
  }
  ~WithoutVariable() {
    if (saved_) ::setenv(name_, saved_->c_str(), 1);
  }

private:
  const char* name_;
  std::optional<std::string> saved_;
};

TEST(DemoRun, PlaysTheMenuSongThroughTheMusicPlayerAndItsButtonStopsIt) {
  HostRun run = runHost("advance 1000\nclick music\nadvance 500\nclick music\nadvance 500\nquit\n", std::nullopt,
                        std::nullopt, {"--demo"});
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(run.texts("sound"), (std::vector<std::string>{"play stream volume=1", "stop stream", "play stream volume=1"}));
  ASSERT_NE(run.find("sound", "stop stream"), nullptr);
  EXPECT_EQ(run.find("sound", "stop stream")->ms, 1000);
}

// The song is the falling-blocks game's, in a module of its own: an application folder without
// it shows the demo silent.
TEST(DemoRun, WithoutItsMusicModuleTheDemoRunsSilent) {
  HostRun run = runHost("advance 1000\nquit\n", std::nullopt, scratch(), {"--demo"});
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(run.texts("sound"), std::vector<std::string>{});
  EXPECT_NE(run.find("log", "demo: no music, demomusic.qfm is not in the application folder"), nullptr);
}

// The device opens on the real clock only. Without SDL_AUDIODRIVER, SDL tries the machine's
// drivers; on one without a sound device that is ALSA, whose errors must not reach the terminal.
TEST(DemoRun, AudioOpensQuietlyWithOneLineNamingTheDriver) {
  WithoutVariable driver("SDL_AUDIODRIVER");
  HostRun run = runHost("quit\n", std::nullopt, std::nullopt, {"--demo", "--clock", "real"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.errors, "");
  const std::vector<std::string> sound = run.texts("sound");
  ASSERT_EQ(sound.size(), 2u);
  EXPECT_TRUE(sound[0].starts_with("driver ")) << sound[0];
  EXPECT_EQ(sound[1], "play stream volume=1");
}

} // namespace

#pragma once
// What every kit test starts from: a fresh load of the module's statics,
// application storage of its own, a recorder in place of the sounds, the
// manual clock and a stage that runs frames.
#include "packed_library.hpp"

#include "studio/helpers.hpp"
#include "studio/my_game.hpp"
#include "studio/save.hpp"
#include "studio/sound_output.hpp"

#include "qf/files.hpp"
#include "qf/internal/test_hooks.hpp"
#include "qf/local_store.hpp"
#include "qf/loop.hpp"
#include "qf/random.hpp"
#include "qf/stage.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace studio = studio_test;

class RecordingSounds : public studio::SoundOutput {
public:
  // "play NAME xLOOPS" and "stop all", in order.
  std::vector<std::string> log;
  std::vector<std::string> known{"GameStart", "Game", "SStart", "SOver", "SMenu", "click", "timess"};
  bool has(const std::string& name) const override {
    return std::find(known.begin(), known.end(), name) != known.end();
  }
  void play(const std::string& name, int loops) override { log.push_back("play " + name + " x" + std::to_string(loops)); }
  void stopAll() override { log.push_back("stop all"); }
};

class StudioTest : public ::testing::Test {
protected:
  void SetUp() override {
    qf::Loop::instance().useManualClock();
    storage = studio_tests::useFreshStorage(
        "studio-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->test_suite_name()) + "-");
    qf::setSystemLanguage("en");
    freshLoad(studio::Build::mahjong());
    sounds = std::make_shared<RecordingSounds>();
    studio::SoundOutput::use(sounds);
    qf::Loop::instance().setFrameHandler([this] { stage.runFrame(); });
  }

  void TearDown() override {
    qf::Loop::instance().setFrameHandler(nullptr);
    stage.removeChildren();
    studio::SoundOutput::use(nullptr);
    studio::MyGame::reset();
    qf::test_hooks::resetLocalStores();
    qf::test_hooks::resetFiles();
    qf::setSystemLanguage("");
    qf::Random::setGlobal(nullptr);
  }

  // The statics as a new load of a module of this build has them.
  static void freshLoad(const studio::Build& build) {
    using studio::Helpers;
    Helpers::build = &build;
    Helpers::stageMc.reset();
    Helpers::mc.reset();
    Helpers::myScore = 0;
    Helpers::d_Sound = Helpers::d_Music = true;
    Helpers::Musicflag = false;
    studio::Save::level = studio::Save::score = studio::Save::time = 0;
    studio::Save::os.reset();
    studio::MyGame::reset();
  }

  void frames(int n) { qf::Loop::instance().runFrames(n); }

  std::filesystem::path storage;
  std::shared_ptr<RecordingSounds> sounds;
  qf::Stage stage{1024, 600};
};

#pragma once
// The piece puzzle module loaded through the real loader on a stage on the
// manual clock, with the word game's host harness standing in for the host.
// Pictures of the stage go to the working folder when a test fails or
// PIECEPUZZLE_PICTURES is set.
#include "host_harness.hpp"

#include "qf/bitmap.hpp"
#include "qf/files.hpp"
#include "qf/internal/test_hooks.hpp"
#include "qf/loader.hpp"
#include "qf/loop.hpp"
#include "qf/movie_clip.hpp"
#include "qf/random.hpp"
#include "qf/sound.hpp"
#include "qf/stage.hpp"
#include "qf/text.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace piecepuzzle::test {

class ModuleTest : public ::testing::Test {
protected:
  void SetUp() override {
    qf::Loop::instance().useManualClock();
    qf::Files::setApplicationFolder(std::getenv("QF_APP_DIR"));
    qf::Random::seed(2024);
    qf::Loop::instance().setFrameHandler([this] { stage.runFrame(); });
  }
  void TearDown() override {
    bool keep = HasFailure() || std::getenv("PIECEPUZZLE_PICTURES");
    for (auto& [name, picture] : pictures)
      if (keep) picture->writePng(name + ".png");
    harness.reset();
    settle();
    qf::Loop::instance().setFrameHandler(nullptr);
    qf::SoundMixer::setVolume(1);
    qf::test_hooks::resetFiles();
    qf::Random::setGlobal(nullptr);
  }
  void settle() {
    for (int i = 0; i < 20 && qf::Loop::instance().hasPostedWork(); ++i) qf::Loop::instance().runOnce();
  }
  // Loads the module and completes the handshake: the menu shows.
  void startModule() {
    harness = std::make_unique<wordgame_harness::HostHarness>(stage, wordgame_harness::DisplayFlags{},
                                                              "piecepuzzle.qfm");
    harness->start();
    for (int i = 0; i < 20 && !harness->connected(); ++i) qf::Loop::instance().runOnce();
    ASSERT_TRUE(harness->connected());
    qf::Loop::instance().runFrames(2);
    ASSERT_EQ(main().currentFrame(), 3);
  }
  // The start button, then the slide's half second: the game runs.
  void startGame() {
    click("btnStart");
    advance(600);
    ASSERT_EQ(main().currentFrame(), 11);
  }

  qf::MovieClip& main() const { return *harness->loader()->requireChild<qf::MovieClip>("main"); }
  // A named object below the top-level object, "howto_mcc.howto.back2".
  qf::DisplayObject& at(const std::string& path) const {
    std::shared_ptr<qf::DisplayObject> found = harness->loader()->requireChild<qf::DisplayObject>("main");
    std::size_t start = 0;
    while (start <= path.size()) {
      std::size_t dot = path.find('.', start);
      std::string part = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
      auto container = std::dynamic_pointer_cast<qf::DisplayObjectContainer>(found);
      found = container ? container->getChildByName(part) : nullptr;
      if (!found) throw std::runtime_error("no " + path);
      if (dot == std::string::npos) break;
      start = dot + 1;
    }
    return *found;
  }
  bool has(const std::string& name) const { return main().getChildByName(name) != nullptr; }
  std::string text(const std::string& path) const { return dynamic_cast<qf::TextField&>(at(path)).text(); }
  qf::MovieClip& clip(const std::string& path) const { return dynamic_cast<qf::MovieClip&>(at(path)); }
  static std::string cell(int board, int row, int column) {
    return "gr" + std::to_string(board) + "_btn_" + std::to_string(row) + "_" + std::to_string(column);
  }
  qf::Point centre(const std::string& path) const {
    qf::Rect b = at(path).getBounds(nullptr);
    return {b.x + b.width / 2, b.y + b.height / 2};
  }
  void press(qf::Point p) {
    stage.pointerMove(p);
    stage.pointerPress(p);
    stage.pointerRelease(p);
  }
  void click(const std::string& path) { press(centre(path)); }
  void advance(std::int64_t ms) { qf::Loop::instance().advance(ms); }
  void picture(const std::string& name) { pictures.emplace_back("piecepuzzle_" + name, stage.snapshot()); }

  // What the game sent since `from`, as described lines.
  std::vector<std::string> traffic(std::size_t from = 0) const {
    std::vector<std::string> out;
    const auto& all = harness->traffic();
    for (std::size_t i = from; i < all.size(); ++i) out.push_back(all[i].describe());
    return out;
  }

  qf::Stage stage{1024, 600};
  std::unique_ptr<wordgame_harness::HostHarness> harness;
  std::vector<std::pair<std::string, std::shared_ptr<qf::BitmapData>>> pictures;
};

} // namespace piecepuzzle::test

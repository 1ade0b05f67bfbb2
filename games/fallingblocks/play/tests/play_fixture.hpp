#pragma once
// A small test front end for the play screen: a stage with the pointer
// tracker, the packed assets and fonts, a front end that records what the
// play screen asks of it, and frames of fixed steps (the manual clock's
// nominal 1000/30 ms).
#include "board_fixture.hpp"
#include "game_fixture.hpp"
#include "test_fonts.hpp"

#include "game_board_visuals.hpp"
#include "play_layout.hpp"

#include "qf/stage.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace fallingblocks::test {

struct RecordingHost : PlayHost {
  std::vector<std::string> log;
  std::vector<std::pair<int, int>> effects;
  void playSfx(int effect, int volume) override {
    effects.emplace_back(effect, volume);
    log.push_back("fx" + std::to_string(effect));
  }
  void stopSfx(int effect) override { log.push_back("stop" + std::to_string(effect)); }
  void playMsx(int song) override { log.push_back("song" + std::to_string(song)); }
  void show3rdPartyAd() override { log.push_back("ad"); }
  void pauseGame() override { log.push_back("pause"); }
  void endGameCheckScore() override { log.push_back("end"); }
  int count(const std::string& entry) const { return int(std::count(log.begin(), log.end(), entry)); }
  int played(int effect) const { return count("fx" + std::to_string(effect)); }
};

// The kit every play screen of a test run shares (fonts take a while to make).
struct SharedKit {
  ResourceManager resources{packedAssets()};
  Fonts fonts{resources};
  CurrentLanguage language;
  Texts texts{language};
  LabelKit labels{fonts, texts, {{60, 120, 140, 400, 150, 1000}, "1.0"}};
  static SharedKit& get() {
    static SharedKit kit;
    return kit;
  }
};

class PlayScreenTest : public ::testing::Test {
protected:
  SharedKit& shared = SharedKit::get();
  qf::Stage stage{SCREEN_WIDTH, SCREEN_HEIGHT};
  Cursor cursor{stage};
  RecordingHost host;
  RandomMT random;
  testing::FixedSource platform;
  testing::MemorySlot slot;
  qf::SeededRandom rays{7};
  ComboCache combos;
  std::unique_ptr<GameBoardVisuals> play;

  PlayKit kit() { return {shared.labels, shared.resources, cursor, host}; }
  void make() {
    shared.language.id = EN;
    play = std::make_unique<GameBoardVisuals>(kit(), GameBoardPorts{random, platform, slot}, rays, combos);
    stage.addChild(play->getScreen());
  }

  // A saved game on the given cells (bottom rows), restored and run to IDLE.
  void restore(const std::vector<std::string>& bottom, TypeTable targets, int coins, int timeMs, int level = 0,
               int score = 0) {
    SavedGame game;
    game.score = score;
    game.coins = coins;
    game.time = timeMs;
    game.level = level;
    game.cells = testing::cellsFrom(testing::bottomRows(bottom));
    game.targets = targets;
    game.generator = random.getData();
    writeSavedGame(slot, game);
    std::string fault = decodeSavedGame(scrambleRecord(*slot.record)).fault;
    make();
    ASSERT_TRUE(play->loadGame()) << fault;
    runUntil(BOARD_STATE_IDLE);
    host.log.clear();
    host.effects.clear();
  }

  void frame(double step = 1) { play->update(step, step * FRAME_TIME_MS); }
  // Frames until the board is in the state; the number of frames it took.
  int runUntil(int state, int maxFrames = 2000) {
    for (int n = 0; n < maxFrames; ++n) {
      if (play->getState() == state && play->getRequestedState() < 0) return n;
      frame();
    }
    ADD_FAILURE() << "state " << state << " not reached; board is in " << play->getState();
    return maxFrames;
  }

  static qf::Point cellCentre(int row, int col) {
    return {PLAYFIELD_X + col * 40.0 + 20, PLAYFIELD_Y + row * 40.0 + 20};
  }
  // A board cell by its row from the bottom (0 the lowest row).
  static qf::Point bottomCell(int fromBottom, int col) { return cellCentre(BOARD_ROWS - 1 - fromBottom, col); }
  void click(qf::Point at) {
    stage.pointerMove(at);
    stage.pointerPress(at);
    stage.pointerRelease(at);
  }
  void click(const qf::DisplayObject& node) {
    qf::Rect r = node.getBounds(&stage);
    click({r.x + r.width / 2, r.y + r.height / 2});
  }
  // The icon of an ability, pressed as the player presses it.
  void chooseAbility(int ability) { click(play->helpPanel().icon(ability)); }
  std::string bottomRow(int fromBottom) const {
    return testing::rowsOf(play->getBoard())[std::size_t(BOARD_ROWS - 1 - fromBottom)];
  }
};

} // namespace fallingblocks::test

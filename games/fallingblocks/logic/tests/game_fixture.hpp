#pragma once
// A rules board with its insides in reach, on an in-memory saved-game slot
// and a platform source that gives what the test says.
#include "board_fixture.hpp"
#include "fallingblocks/logic/game_board.hpp"

#include <optional>
#include <string>
#include <vector>

namespace fallingblocks::testing {

struct MemorySlot : SavedGameSlot {
  std::optional<qf::Bytes> record;
  int writes = 0;
  std::optional<qf::Bytes> read() const override { return record; }
  void write(const qf::Bytes& bytes) override {
    record = bytes;
    ++writes;
  }
  void erase() override { record.reset(); }
};

struct FixedSource : qf::RandomSource {
  double value = 0;
  double next() override { return value; }
};

// The platform value that seeds the generator with `seed`.
inline double platformValueForSeed(std::int32_t seed) { return (seed + 0.5) / 2147483647.0; }

class RulesBoard : public GameBoard {
public:
  explicit RulesBoard(GameBoardPorts ports) : GameBoard(ports) {}

  using GameBoard::action;
  using GameBoard::blocksTarget;
  using GameBoard::board;
  using GameBoard::coins;
  using GameBoard::groupRemoved;
  using GameBoard::nextSaveTime;
  using GameBoard::score;
  using GameBoard::time;

  // The hooks the rules call, in order.
  std::vector<std::string> calls;

  // Puts the board in IDLE on the given cells and runs that first frame.
  void idleOn(const std::vector<std::string>& rows, TypeTable targets, int coinsNow, int timeNow) {
    board.setCells(cellsFrom(rows));
    blocksTarget = targets;
    coins = coinsNow;
    time = timeNow;
    requestState(BOARD_STATE_IDLE);
    updateState(0);
  }

protected:
  void addScore(int amount) override {
    GameBoard::addScore(amount);
    calls.push_back("score " + std::to_string(amount));
  }
  void addCoins(int amount) override {
    GameBoard::addCoins(amount);
    calls.push_back("coins " + std::to_string(amount));
  }
  void groupSelected(int group) override { calls.push_back("selected " + std::to_string(group)); }
  void processLevelSetupStateOut() override {
    calls.push_back("setup out");
    GameBoard::processLevelSetupStateOut();
  }
};

struct RulesFixture {
  RandomMT random;
  FixedSource platform;
  MemorySlot slot;
  RulesBoard rules{{random, platform, slot}};
};

// Targets by colour 1-6; the empty, grey and black entries are 0.
inline TypeTable targetsOf(std::array<int, 6> colours) {
  TypeTable t{};
  for (int i = 0; i < 6; ++i) t[std::size_t(i + 1)] = colours[std::size_t(i)];
  return t;
}

} // namespace fallingblocks::testing

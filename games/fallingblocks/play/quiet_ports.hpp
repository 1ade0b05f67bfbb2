#pragma once
// A play screen's front end and saved-game slot for the tools that run one
// without a module (the pictures, the benchmarks): nothing sounds, nothing is
// asked of a host, the record stays in memory.
#include "play_host.hpp"

#include "fallingblocks/logic/saved_game.hpp"

#include <optional>

namespace fallingblocks {

struct QuietHost : PlayHost {
  void playSfx(int, int) override {}
  void stopSfx(int) override {}
  void playMsx(int) override {}
  void show3rdPartyAd() override {}
  void pauseGame() override {}
  void endGameCheckScore() override {}
};

struct MemorySlot : SavedGameSlot {
  std::optional<qf::Bytes> record;
  std::optional<qf::Bytes> read() const override { return record; }
  void write(const qf::Bytes& bytes) override { record = bytes; }
  void erase() override { record.reset(); }
};

} // namespace fallingblocks

#pragma once
// What a tri-peaks game asks of the screen around it: sounds, reports to
// the host, the saved game, and the ways out of the game. The model calls
// these as the rules say; the screen decides how they reach the player.
#include <cstdint>

namespace tripeaks {

class GameOutput {
public:
  virtual ~GameOutput() = default;
  // An effect, by library name ("SClear", "SError", ...).
  virtual void effect(const char* sound) = 0;
  virtual void stopSounds() = 0;
  // The game music again, when the music choice is on.
  virtual void resumeMusic() = 0;
  virtual void reportState(const char* state) = 0;
  virtual void storeProgress(std::int32_t level, std::int32_t score) = 0;
  virtual void gameOver(std::int32_t score) = 0;
  virtual void leaveForMenu() = 0;
  virtual void requestQuit() = 0;
};

} // namespace tripeaks

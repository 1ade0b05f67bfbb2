#pragma once
// What the field asks of its page and, through it, of the host.
#include <string>

namespace bubble {

enum class Sound { Shoot, Hit, Group, Win, GameOver, Gliss };

class FieldEvents {
public:
  virtual ~FieldEvents() = default;
  virtual void reportGameState(const std::string& state) = 0;
  virtual void show3rdPartyAd(const std::string& location) = 0;
  virtual void play(Sound sound) = 0;
  virtual void showLevel(int level) = 0;
  virtual void showWin() = 0;
  virtual void showGameOver() = 0;
  virtual void hideMessage() = 0;
  virtual void scoreChanged(long long score) = 0;
  // The game-over message has had its time: on to the score page.
  virtual void showPlayAgain() = 0;
};

} // namespace bubble

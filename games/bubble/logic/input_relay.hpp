#pragma once
// The player's input on its way to the launcher: the shot, pointer and key
// handlers act only while play has them bound, and the pause and more-games
// buttons once play has first bound them.
#include "shooter.hpp"

namespace bubble {

class InputRelay {
public:
  explicit InputRelay(Shooter& shooter) : shooter_(shooter) {}

  // Play begins: the handlers bound, the buttons with them.
  void bind() { inputBound_ = buttonsBound_ = true; }
  // Quit, win and game over: the handlers unbound; the buttons stay.
  void unbind() { inputBound_ = false; }
  bool inputBound() const { return inputBound_; }
  bool buttonsBound() const { return buttonsBound_; }

  // Stage coordinates of the 1024 by 600 stage.
  void pointerMove(double stageX, double stageY) {
    if (inputBound_) shooter_.aimAt(stageX, stageY);
  }
  // A pointer release over the play area.
  void shootBall(double stageX, double stageY) {
    if (inputBound_) shooter_.shootBall(stageX, stageY);
  }
  void keyDown(int keyCode) {
    if (inputBound_) shooter_.key(keyCode, true);
  }
  void keyUp(int keyCode) {
    if (inputBound_) shooter_.key(keyCode, false);
  }

private:
  Shooter& shooter_;
  bool inputBound_ = false, buttonsBound_ = false;
};

} // namespace bubble

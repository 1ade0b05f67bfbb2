#pragma once
// The menu frame's behaviour, set up afresh on every entry: the buttons
// with their highlight, the how-to panel, the more-games and quit requests,
// the next-banner button, and the opening slide into a game.
#include "qf/display.hpp"

#include <functional>
#include <memory>

namespace qf {
class MovieClip;
}

namespace piecepuzzle {

class main;

class MenuScreen {
public:
  explicit MenuScreen(main& shell);

  void showHow();
  void closeMe();
  void moreGames();
  void quit();
  // The version fades and the slide's halves part over 0.5 s; then `done`, once.
  void playSlide(std::function<void()> done);

private:
  void wireButton(const char* name, void (MenuScreen::*action)());

  main& shell_;
  std::shared_ptr<qf::DisplayObject> howto_;
};

} // namespace piecepuzzle

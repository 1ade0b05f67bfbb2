#pragma once
// The pointer tracker: the screen position of the last pointer move, and a
// pointer state that the buttons and the play screen set. Its node sits on
// the screen root, takes no pointer input and draws nothing: the pointer
// the player sees is the platform's own. Copies share one tracker.
#include <memory>

namespace qf {
class DisplayObjectContainer;
}

namespace fallingblocks {

class Cursor {
public:
  enum State : int { STATE_NORMAL = 0, STATE_HAND = 1, STATE_DISABLED = 2 };

  // Adds the tracker to `root` and follows the root's pointer moves (only
  // those: a press without a move before it leaves the position as it was).
  // The root is the stage, which hears every move; a container hears the
  // moves over what it shows.
  explicit Cursor(qf::DisplayObjectContainer& root);

  int getScreenX() const;
  int getScreenY() const;
  void setState(int state);
  int getState() const;

private:
  struct Tracker;
  std::shared_ptr<Tracker> tracker_;
};

} // namespace fallingblocks

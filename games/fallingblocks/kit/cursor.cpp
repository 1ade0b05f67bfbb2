/*
 * Keeps the last pointer position and the pointer state in a display node that copies of a Cursor
 * share.
 */
#include "cursor.hpp"

#include "qf/display.hpp"
#include "qf/input_events.hpp"

namespace fallingblocks {

struct Cursor::Tracker : qf::DisplayObject {
  const char* className() const override { return "Cursor"; }
  double screenX = 0, screenY = 0;
  int state = STATE_NORMAL;
};

Cursor::Cursor(qf::DisplayObjectContainer& root) : tracker_(std::make_shared<Tracker>()) {
  root.addChild(tracker_);
  // The handler holds the tracker weakly, so it does not keep the node alive, and a move after the
  // node is gone does nothing.
  root.on(qf::MouseEvent::MOUSE_MOVE, [tracker = std::weak_ptr<Tracker>(tracker_)](qf::Event& e) {
    auto* move = e.as<qf::MouseEvent>();
    if (auto t = tracker.lock(); t && move) {
      t->screenX = move->stageX;
      t->screenY = move->stageY;
    }
  });
}

// The cast drops the fraction: 10.9 reads as 10.
int Cursor::getScreenX() const { return int(tracker_->screenX); }
int Cursor::getScreenY() const { return int(tracker_->screenY); }
void Cursor::setState(int state) { tracker_->state = state; }
int Cursor::getState() const { return tracker_->state; }

} // namespace fallingblocks

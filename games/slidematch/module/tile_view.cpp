/*
 * Copies a tile's state from the rules onto the children of its clip, and holds the short clip
 * that plays where a tile vanishes and then removes itself.
 */
#include "tile_view.hpp"

namespace slidematch {

namespace {

// Seeks only when the frame differs, so showing an unchanged tile does not move its clip again.
void showFrame(qf::MovieClip& clip, int frame) {
  if (clip.currentFrame() != frame) clip.gotoAndStop(frame);
}

} // namespace

TileView::TileView(const qf::Symbol& symbol)
    : MovieClip(symbol), face_(requireChild<qf::MovieClip>("mc_1")), highlight_(requireChild<qf::MovieClip>("mc_0")),
      lock_(requireChild<qf::MovieClip>("mc_2")), clock_(requireChild<qf::MovieClip>("mc_clock")),
      label_(requireChild<qf::TextField>("txt")) {
  stop();
  mouseChildren = false;
  for (const auto& clip : {face_, highlight_, lock_, clock_}) clip->stop();
  requireChild<qf::MovieClip>("mc_t")->gotoAndStop(2);
}

void TileView::show(const Cards& tile) {
  x = tile.x;
  y = tile.y;
  scaleX = tile.scaleX;
  scaleY = tile.scaleY;
  visible = tile.visible;
  showFrame(*face_, tile.faceFrame());
  showFrame(*highlight_, tile.highlightFrame);
  showFrame(*lock_, tile.lockFrame());
  clock_->visible = tile.timeLock > 0;
  if (label_->text() != tile.txt) label_->setText(tile.txt);
}

VanishClip::VanishClip(const qf::Symbol& symbol) : MovieClip(symbol) {
  mouseEnabled = false;
  mouseChildren = false;
  // The script runs on reaching the last frame; a clip without a parent just stops there.
  addFrameScript(LAST_FRAME, [this] {
    stop();
    if (auto* holder = parent()) holder->removeChild(this);
  });
}

} // namespace slidematch

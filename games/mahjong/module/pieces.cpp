/*
 * Draws the board's pieces: a tile view copies its state from the model whenever `show` is called,
 * while the burst and the shuffling overlay run on their own frame scripts and take no mouse
 * input.
 */
#include "pieces.hpp"

namespace mahjong_game {

TileView::TileView(const qf::Symbol& symbol) : Sprite(symbol) {
  face_ = requireChild<qf::MovieClip>("mc_in");
  marker_ = requireChild<qf::MovieClip>("mc_t");
  mask_ = requireChild<qf::DisplayObject>("d_Mask");
  requireChild<qf::DisplayObject>("lvjing")->visible = false;
  mask_->visible = false;
  // Makes the whole tile the target of a press, which the screen matches against its views.
  mouseChildren = false;
  buttonMode = true;
}

void TileView::show(const mahjong::Tile& tile) {
  x = tile.x();
  y = tile.y();
  // Skips the jump when the frame is already right, since `show` runs for every tile after each
  // move.
  if (face_->currentFrame() != tile.face) face_->gotoAndStop(tile.face);
  int marker = int(tile.marker);
  if (marker_->currentFrame() != marker) marker_->gotoAndStop(marker);
  mask_->visible = tile.highlighted;
}

Burst::Burst(const qf::Symbol& symbol) : MovieClip(symbol) {
  mouseEnabled = false;
  mouseChildren = false;
  addFrameScript(LAST_FRAME, [this] {
    stop();
    // Removal from the parent may drop the last other reference to this burst while its script is
    // still running.
    auto keep = shared_from_this(); // alive until this script returns
    if (auto* p = parent()) p->removeChild(this);
  });
}

ShufflingOverlay::ShufflingOverlay(const qf::Symbol& symbol) : MovieClip(symbol) {
  mouseEnabled = false;
  mouseChildren = false;
  visible = false;
  addFrameScript(1, [this] {
    stop();
    visible = false;
  });
  // Going back to frame 1 runs that frame's script, which does the stopping and hiding.
  addFrameScript(totalFrames(), [this] { gotoAndStop(1); });
}

void ShufflingOverlay::run() {
  visible = true;
  gotoAndPlay(2);
}

} // namespace mahjong_game

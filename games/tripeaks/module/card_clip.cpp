/*
 * Copies a model card's place, face, highlight and button mode onto its clip, which starts on the
 * back and changes frame only when the face differs.
 */
#include "card_clip.hpp"

namespace QF_STUDIO_NS {

CardClip::CardClip(const qf::Symbol& symbol) : MovieClip(symbol), over_(requireChild<qf::DisplayObject>("mc_over")) {
  stop();
  mouseChildren = false;
  over_->visible = false;
  gotoAndStop(tripeaks::BACK_FRAME);
}

void CardClip::show(const tripeaks::Card& c) {
  x = c.x;
  y = c.y;
  if (currentFrame() != c.frame) gotoAndStop(c.frame);
  over_->visible = c.highlighted;
  buttonMode = c.isOk;
}

} // namespace QF_STUDIO_NS

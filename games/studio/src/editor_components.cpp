/*
 * Small clip behaviours for artwork: one starts hidden and stopped, one shows the hand cursor, and
 * one plays through once.
 */
#include "studio/editor_components.hpp"

namespace QF_STUDIO_NS {

FullScreen::FullScreen(const qf::Symbol& symbol) : MovieClip(symbol) {
  visible = false;
  stop();
}

HandMc::HandMc(const qf::Symbol& symbol) : MovieClip(symbol) { buttonMode = true; }
HandMc::HandMc(std::shared_ptr<const qf::Timeline> artwork) : MovieClip(std::move(artwork)) { buttonMode = true; }

PlayOnceMc::PlayOnceMc(const qf::Symbol& symbol) : MovieClip(symbol) { bindEnd(); }
PlayOnceMc::PlayOnceMc(std::shared_ptr<const qf::Timeline> artwork) : MovieClip(std::move(artwork)) { bindEnd(); }

void PlayOnceMc::bindEnd() {
  // A parent that is a MovieClip moves to frame 2 when the clip ends; with another kind of parent
  // the clip just stops.
  addFrameScript(LAST_FRAME, [this] {
    stop();
    if (auto* holder = dynamic_cast<qf::MovieClip*>(parent())) holder->gotoAndStop(2);
  });
}

} // namespace QF_STUDIO_NS

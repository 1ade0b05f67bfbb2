#pragma once
// A board cell's picture: the library's "Cards" clip, whose children show
// the colour face (mc_1, frames 1 to 7 the colours, 8 empty), the highlight
// of a group a drag would make (mc_0), the lock (mc_2), the countdown of a
// time-lock (txt, over the clock badge mc_clock) and mc_t at its frame 2.
// It copies what the tile of the rules holds onto those children.
#include "cards.hpp"

#include "qf/movie_clip.hpp"
#include "qf/text.hpp"

#include <memory>

namespace slidematch {

class TileView : public qf::MovieClip {
public:
  explicit TileView(const qf::Symbol& symbol);
  const char* className() const override { return "Cards"; }

  void show(const Cards& tile);

private:
  std::shared_ptr<qf::MovieClip> face_, highlight_, lock_, clock_;
  std::shared_ptr<qf::TextField> label_;
};

// The library's "Vanish" clip: plays once where a tile vanishes and takes
// itself away at its seventh frame.
class VanishClip : public qf::MovieClip {
public:
  static constexpr int LAST_FRAME = 7;
  explicit VanishClip(const qf::Symbol& symbol);
  const char* className() const override { return "Vanish"; }
};

} // namespace slidematch

#pragma once
// The library symbols the board is drawn with, as classes: the tile
// ("Card"), the burst of a matched tile ("Bobm") and the shuffling
// overlay ("Shuffling").
#include "board.hpp"

#include "qf/movie_clip.hpp"

#include <memory>

namespace mahjong_game {

// A tile: its face `mc_in` (frame k shows kind k), its marker `mc_t`
// (frame 1 free, 2 blocked), its highlight `d_Mask`; `lvjing` stays hidden.
class TileView : public qf::Sprite {
public:
  explicit TileView(const qf::Symbol& symbol);
  const char* className() const override { return "Card"; }
  // Shows what the model holds of the tile: place, face, marker, highlight.
  void show(const mahjong::Tile& tile);

private:
  std::shared_ptr<qf::MovieClip> face_, marker_;
  std::shared_ptr<qf::DisplayObject> mask_;
};

// Plays once and takes itself away on its 18th frame.
class Burst : public qf::MovieClip {
public:
  static constexpr int LAST_FRAME = 18;
  explicit Burst(const qf::Symbol& symbol);
  const char* className() const override { return "Bobm"; }
};

// Frame 1 stops and hides it; `run` plays it from frame 2, and at its end
// it goes back to frame 1.
class ShufflingOverlay : public qf::MovieClip {
public:
  explicit ShufflingOverlay(const qf::Symbol& symbol);
  const char* className() const override { return "Shuffling"; }
  void run();
};

} // namespace mahjong_game

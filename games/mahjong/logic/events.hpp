#pragma once
// What the board's play tells the screen that shows it.
#include <string_view>

namespace mahjong {

struct Tile;

class PlayEvents {
public:
  virtual ~PlayEvents() = default;
  // An effect by its library name: "SClick", "SClear", "GlassBreakSound2".
  virtual void sound(std::string_view name) = 0;
  // A matched tile leaves: its burst plays where it lay.
  virtual void removed(const Tile& tile) = 0;
  // A visible shuffle: the shuffling overlay plays.
  virtual void shuffling() = 0;
};

} // namespace mahjong

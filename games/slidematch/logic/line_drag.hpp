#pragma once
// The player's move: press a tile, drag along its column or its row, let
// go. While the pointer is held the whole line of eight tiles turns
// cyclically with it, whole cells in its colours and pixel by pixel in its
// drawing, the ghost cell showing the colour that wraps around, and the
// groups the turned line would make are highlighted. The move stands only
// when the turned line makes a group with more than two visible tiles;
// otherwise the line gets its colours and time-lock counts back. Pointer
// positions are in the board layer's coordinates.
#include "board.hpp"

#include <optional>
#include <utility>
#include <vector>

namespace slidematch {

class LineDrag {
public:
  explicit LineDrag(Board& board) : board_(board) {}

  // A press; `target` is the pressed tile, or null when something else was pressed.
  void downEvent(Cards* target, double px, double py);
  void moveEvent(double px, double py);
  // The release: pointer up, the pointer leaving the screen, or a time-lock
  // that ran out while a line is grabbed.
  void upEvent();

  bool pressed() const { return downMc != nullptr; }
  bool lineGrabbed() const { return !arrMove.empty(); }
  bool columnDragged() const { return path == 1 || path == 2; }

  Cards* downMc = nullptr;
  int isDown = 0;
  int path = 1;
  std::vector<Cards*> arrMove;
  std::optional<std::vector<std::pair<int, Cards*>>> arrMemoryQueue;
  std::vector<Cards*> arrVanish;

private:
  void turn(double px, double py);
  void clearHighlights();
  // Groups holding a tile of the grabbed line and more than two visible tiles.
  std::vector<Group> qualifying(const std::vector<Group>& groups) const;
  Cards* ghost();
  void endPress();

  Board& board_;
};

} // namespace slidematch

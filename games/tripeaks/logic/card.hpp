#pragma once
// A playing card of the tri-peaks table: its rank and suit, the face or
// back it shows, whether it can be pressed, and where it is and is flying to.
#include <cstdint>

namespace tripeaks {

// A card value 1 to 52 stands for rank int((v - 1) / 4) + 1 and suit v mod 4
// (4 where that is 0), so v = (rank - 1) * 4 + suit. The joker has rank 0.
constexpr int rankOf(int value) { return (value - 1) / 4 + 1; }
constexpr int suitOf(int value) { return value % 4 == 0 ? 4 : value % 4; }

constexpr int JOKER_FRAME = 53;
constexpr int BACK_FRAME = 54;

// A card fits on the waste's top card when that is the joker, or when the
// ranks differ by 1 or by 12 (king and ace follow each other).
constexpr bool fits(int rank, int wasteRank) {
  int d = rank > wasteRank ? rank - wasteRank : wasteRank - rank;
  return wasteRank == 0 || d == 1 || d == 12;
}

struct Card {
  std::uint64_t uid = 0; // the table's serial: how a screen finds its picture
  int id = 1;            // rank, 0 for the joker
  int type = 1;          // suit
  // Face up by the deal or the open scan: a change of rank or suit shows the face again.
  bool isOpen = false;
  bool isOk = false; // can be pressed now
  bool highlighted = false;
  int frame = BACK_FRAME;
  double x = 0, y = 0;
  std::int32_t xx = 0, yy = 0; // flight target
  std::int32_t ux = 0, uy = 0; // where the last move took it from
  std::int32_t time = 0;       // flight ticks left

  void setIdType(int value, bool faceUp = false);
  void setId(int rank);
  void setType(int suit);
  void openCard() { frame = id == 0 ? JOKER_FRAME : (id - 1) * 4 + type; }
  void closeCard() {
    isOpen = false;
    frame = BACK_FRAME;
  }
  void placeAt(double px, double py) {
    x = px;
    y = py;
  }
};

} // namespace tripeaks

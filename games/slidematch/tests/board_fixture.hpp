#pragma once
// A game on a board painted by hand over a background that holds no group
// however a line of it is turned (even columns alternate 6 and 7, odd ones 4
// and 5), with effects that are recorded instead of shown. Tests paint in
// colours 1 to 3.
#include "game.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace slidematch::test {

struct RecordingEffects : BoardEffects {
  void vanishAt(double x, double y, int) override { vanishes.push_back({x, y}); }
  void removeSound() override { ++removeSounds; }
  std::vector<std::pair<double, double>> vanishes;
  int removeSounds = 0;
};

// The values a test queues come first; then a seeded sequence.
class ScriptedRandom : public qf::RandomSource {
public:
  double next() override {
    if (queued.empty()) return seeded_.next();
    double r = queued.front();
    queued.pop_front();
    return r;
  }
  std::deque<double> queued;

private:
  qf::SeededRandom seeded_{7};
};

class BoardTest : public ::testing::Test {
public:
  void SetUp() override {
    game.board.fill();
    game.goals.setup(1, 0);
    checker();
  }
  void checker() {
    game.board.arrDown.clear();
    game.board.arrXiaoShi.clear();
    for (int col = -1; col < COLS; ++col)
      for (int row = -1; row < ROWS; ++row) {
        bool odd = (row + 2) % 2;
        *tile(col, row) = Cards(col, row, (col + 2) % 2 ? (odd ? 4 : 5) : (odd ? 6 : 7));
      }
  }
  // Rows from the top, one character a cell: '1' to '7' a colour, '.'
  // leaves the checker.
  void paint(const std::vector<std::string>& rows) {
    for (std::size_t row = 0; row < rows.size(); ++row)
      for (std::size_t col = 0; col < rows[row].size(); ++col)
        if (char ch = rows[row][col]; ch != '.') tile(int(col), int(row))->setId(ch - '0');
  }
  std::string dump() {
    std::string s;
    for (int row = -1; row < ROWS; ++row) {
      for (int col = -1; col < COLS; ++col) {
        const Cards* t = tile(col, row);
        s += std::to_string(t->id()) + "tdlc"[0] + std::to_string(t->type) + (t->cover != PLAIN ? "B" : " ") + " ";
      }
      s += "\n";
    }
    return s;
  }
  Cards* tile(int col, int row) { return game.board.at(col, row); }
  std::vector<std::string> keysOf(const Group& group) {
    std::vector<std::string> keys;
    for (Cell c : group) keys.push_back(c.key());
    return keys;
  }
  std::vector<std::vector<std::string>> groups(bool dragged = false) {
    std::vector<std::vector<std::string>> out;
    for (const Group& g : game.board.finder().getClickAll(game.board, dragged)) out.push_back(keysOf(g));
    return out;
  }
  // A big tile of that kind and colour at the anchor, placed as gravity
  // moves them: without the schedule's tests and colour choice.
  void bigTile(int kind, int col, int row, int colour) {
    tile(col, row)->setId(colour);
    tile(col, row)->setCover(kind, game.board, 1, nullptr);
  }
  // Ticks until nothing falls or vanishes.
  void settleAll(int limit = 200) {
    for (int i = 0; i < limit && !(game.board.arrDown.empty() && game.board.arrXiaoShi.empty()); ++i)
      game.board.settle();
  }

  RecordingEffects effects;
  ScriptedRandom random;
  Game game{random, effects};
};

} // namespace slidematch::test

#pragma once
// A game of the rules on a generator that deals the pieces a test asks for,
// with every event written down in order.
#include "puzzle_game.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace piecepuzzle::test {

// Answers each ranged read with the next scripted value and writes down each
// range it was given. Past the script it deals singles (type draw 5) in
// colours 2 and 3 by turns.
class ScriptedRand final : public IRandGenerator {
public:
  explicit ScriptedRand(std::deque<std::uint32_t> script) : script_(std::move(script)) {}
  void setRange(std::uint32_t min, std::uint32_t max) override {
    min_ = min;
    ranges.push_back(std::to_string(min) + ".." + std::to_string(max));
  }
  std::uint32_t int32() override { return 0; }
  double float_() override { return 0; }
  std::uint32_t ranged() override {
    if (script_.empty()) return min_ == 1 ? 5 : 2 + (fallbackColours_++ % 2);
    auto v = script_.front();
    script_.pop_front();
    return v;
  }
  std::vector<std::string> ranges;

private:
  std::deque<std::uint32_t> script_;
  std::uint32_t min_ = 0;
  std::uint32_t fallbackColours_ = 0;
};

struct Piece {
  int type, color;
};

// The draws that deal these pieces in this order: the first deal reads type,
// type, colour, colour, every later one type and colour of the piece after.
inline std::deque<std::uint32_t> drawsFor(const std::vector<Piece>& pieces) {
  std::deque<std::uint32_t> d;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    d.push_back(std::uint32_t(pieces[i].type));
    if (i == 1) {
      d.push_back(std::uint32_t(pieces[0].color));
      d.push_back(std::uint32_t(pieces[1].color));
    } else if (i > 1) {
      d.push_back(std::uint32_t(pieces[i].color));
    }
  }
  return d;
}

class RecordingEvents final : public PuzzleEvents {
public:
  void pieceDealt(int type, int color) override { add("dealt " + std::to_string(type) + "/" + std::to_string(color)); }
  void pieceScored(CellRef a, int points) override {
    add("scored " + cellName(a) + " " + std::to_string(points));
  }
  void levelChecked(int level) override { add("level " + std::to_string(level)); }
  void piecePlaced(const std::vector<CellRef>& cells) override {
    std::string s = "placed";
    for (const CellRef& c : cells) s += " " + cellName(c);
    add(s);
  }
  void attemptRefused() override { add("refused"); }
  void boardClearing(int board) override { add("clearing " + std::to_string(board)); }
  void boardBonus(int amount) override { add("bonus " + std::to_string(amount)); }
  void boardCompleted() override { add("completed"); }
  void barRanOut() override { add("bar out"); }
  void lifeLost(int cover) override { add("life lost " + std::to_string(cover)); }
  void lifeRefunded(int cover) override { add("life back " + std::to_string(cover)); }
  void gameOver() override { add("game over"); }

  static std::string cellName(CellRef c) {
    return "gr" + std::to_string(c.board) + "_btn_" + std::to_string(c.row) + "_" + std::to_string(c.column);
  }
  // The events from `from` on.
  std::vector<std::string> since(std::size_t from) const { return {log.begin() + std::ptrdiff_t(from), log.end()}; }
  std::size_t count(const std::string& line) const { return std::size_t(std::count(log.begin(), log.end(), line)); }
  std::vector<std::string> log;

private:
  void add(std::string s) { log.push_back(std::move(s)); }
};

class GameTest : public ::testing::Test {
protected:
  // A game that deals `pieces` first (at least two), then singles of colours 2 and 3.
  void startWith(const std::vector<Piece>& pieces) {
    auto gen = std::make_unique<ScriptedRand>(drawsFor(pieces));
    rand = gen.get();
    game.start(std::move(gen));
  }
  // `count` singles of one colour.
  static std::vector<Piece> singles(int count, int color) { return std::vector<Piece>(std::size_t(count), {5, color}); }
  // Places the pieces dealt on every cell of the board, row by row.
  void placeAll(int board) {
    for (int r = 1; r <= SIDE; ++r)
      for (int c = 1; c <= SIDE; ++c) game.attempt({board, r, c});
  }
  int frame(int board, int row, int column) const { return game.cell({board, row, column}).frame; }

  RecordingEvents events;
  PuzzleGame game{events};
  ScriptedRand* rand = nullptr;
};

} // namespace piecepuzzle::test

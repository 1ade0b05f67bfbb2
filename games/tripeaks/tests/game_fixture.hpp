#pragma once
// A tri-peaks game on a fixed layout with a seeded random source, the
// output recorded, and helpers that set up positions on the board.
#include "peaks_game.hpp"
#include "seeded_source.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tripeaks::testing {

struct RecordingOutput final : GameOutput {
  std::vector<std::string> effects, states;
  std::vector<std::pair<std::int32_t, std::int32_t>> stored;
  int stops = 0, musicRestarts = 0, menus = 0, quits = 0;
  std::vector<std::int32_t> overs;
  void effect(const char* sound) override { effects.emplace_back(sound); }
  void stopSounds() override { ++stops; }
  void resumeMusic() override { ++musicRestarts; }
  void reportState(const char* state) override { states.emplace_back(state); }
  void storeProgress(std::int32_t level, std::int32_t score) override { stored.emplace_back(level, score); }
  void gameOver(std::int32_t score) override { overs.push_back(score); }
  void leaveForMenu() override { ++menus; }
  void requestQuit() override { ++quits; }
  long count(const std::string& sound) const { return std::count(effects.begin(), effects.end(), sound); }
};

inline Layout testLayout() {
  Layout l;
  for (int c = 0; c < 10; ++c) l.slots[std::size_t(c)] = {100.0 + 75 * c, 400};
  l.joker = {330, 530};
  l.stock = {450, 530};
  l.waste = {570, 530};
  return l;
}

constexpr int NO_CLEAR_FRAMES = 20, TIME_UP_FRAMES = 24;

struct GameFixture : ::testing::Test {
  RecordingOutput out;
  SeededSource source{7};
  PeaksGame game{testLayout(), [this] { return source(); }, out, NO_CLEAR_FRAMES, TIME_UP_FRAMES};
  Board& board = game.board();

  void startAt(std::int32_t level, std::int32_t score = 0) {
    game.start(level, score);
    settle();
  }
  // Ticks until nothing flies or slides.
  void settle() {
    for (int i = 0; i < 400 && !game.gateOpen(); ++i) game.onFrame();
    ASSERT_TRUE(game.gateOpen());
  }
  Card* at(int row, int slot) { return board.upCard[std::size_t(row)][std::size_t(slot)]; }
  void takeAway(int row, int slot) {
    if (Card* c = at(row, slot)) board.table.remove(c);
    board.upCard[std::size_t(row)][std::size_t(slot)] = nullptr;
  }
  void clearRows() {
    for (int r = 0; r < Board::ROWS; ++r)
      for (int c = 0; c < Board::SLOTS; ++c) takeAway(r, c);
  }
  void emptyPile(Board::Pile pile) {
    for (Card* c : board.downCard[pile]) board.table.remove(c);
    board.downCard[pile].clear();
  }
  // No stock, no refill stocks, no joker: only the board is left.
  void onlyTheBoard() {
    emptyPile(Board::STOCK);
    emptyPile(Board::JOKER);
    board.diPai.clear();
  }
  int wasteRank() const { return game.board().wasteTop()->id; }
  // The first clickable row card, given a rank that fits the waste.
  Card* fittingOpenCard() {
    Card* card = board.getCanClick().front();
    card->setId(wasteRank() % 13 + 1);
    return card;
  }
  void press(Card* card) { game.pressCard(card, 200, 300); }
  std::int32_t scoreOf(Card* card) {
    std::int32_t before = game.score();
    press(card);
    settle();
    return game.score() - before;
  }
};

} // namespace tripeaks::testing

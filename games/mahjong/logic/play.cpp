/*
 * Turns presses, hint requests and shuffles into changes of the board, the selection and the hint,
 * and keeps the outcome of the last deal or check for the caller to read. `start` has to come
 * first, because it builds the board the other calls work on. The selection and the hint point
 * into that board's tiles, so both are emptied before it is rebuilt.
 */
#include "play.hpp"

#include "random_draw.hpp"

namespace mahjong {

Outcome Play::start(int level) {
  selection_.clear();
  hinted_.clear();
  board_.build(level, random_);
  dealer_.shuffleKinds(true);
  return outcome_ = dealer_.dealSolvable();
}

void Play::clearHint() {
  for (Tile* tile : hinted_) tile->highlighted = false;
  hinted_.clear();
}

void Play::clearSelection() {
  for (Tile* tile : selection_) tile->highlighted = false;
  selection_.clear();
}

Press Play::press(Tile& tile) {
  clearHint();
  if (!selection_.empty() && selection_.front() == &tile) {
    clearSelection();
    return Press::Deselected;
  }
  if (!selection_.empty() && selection_.front()->kind == tile.kind) {
    Tile& other = *selection_.front();
    selection_.clear();
    // Emptied before the check, so pairs from the deal before this match do not linger. While the
    // record is empty, `showHint` picks at random.
    dealer_.record().clear();
    for (Tile* gone : {&tile, &other}) {
      gone->highlighted = false;
      board_.take(*gone);
      events_.removed(*gone);
    }
    outcome_ = dealer_.checkBoard(true);
    if (dealer_.freedByLastCheck() == 0) events_.sound("SClear");
    return Press::Matched;
  }
  // Nothing selected, or a tile of another kind: this one is the selection now.
  clearSelection();
  selection_.push_back(&tile);
  tile.highlighted = true;
  events_.sound("SClick");
  return Press::Selected;
}

bool Play::stillAPair(const Pair& pair) {
  for (Tile* tile : pair)
    if (!board_.onBoard(*tile) || !board_.markFree(*tile)) return false;
  return pair[0]->kind == pair[1]->kind;
}

void Play::showHint() {
  clearHint();
  board_.evaluateAll();
  std::vector<Pair> pairs;
  const auto& tiles = board_.placed();
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    if (tiles[i]->marker != Marker::Free) continue;
    // Starting at i + 1 lists each pair once: three free tiles of one kind give three pairs, not
    // six.
    for (std::size_t j = i + 1; j < tiles.size(); ++j)
      if (tiles[j]->marker == Marker::Free && tiles[j]->kind == tiles[i]->kind) pairs.push_back({tiles[i], tiles[j]});
  }
  if (pairs.empty()) return;
  auto& record = dealer_.record();
  std::optional<Pair> shown;
  if (!record.empty()) {
    Pair first = record.front();
    // `first` is a copy and outlives the clearing. The record serves one hint; the next one,
    // without a new deal, is drawn from `pairs`.
    record.clear();
    // A deal during the level may have left its first pair dealt apart.
    if (stillAPair(first)) shown = first;
  }
  if (!shown) shown = pairs[pick(random_, pairs.size())];
  for (Tile* tile : *shown) {
    tile->highlighted = true;
    hinted_.push_back(tile);
  }
}

Outcome Play::paidShuffle() {
  clearSelection();
  dealer_.shuffleKinds(true);
  return outcome_ = dealer_.dealSolvable();
}

} // namespace mahjong

#include "play.hpp"

#include "random_draw.hpp"

namespace mahjong {

Outcome Play::start(int level) {
  clickArr_.clear();
  hintArr_.clear();
  board_.build(level, random_);
  dealer_.shuaXinEvt(true);
  return outcome_ = dealer_.newRandCard();
}

void Play::clearHint() {
  for (Tile* tile : hintArr_) tile->highlighted = false;
  hintArr_.clear();
}

void Play::clearSelection() {
  for (Tile* tile : clickArr_) tile->highlighted = false;
  clickArr_.clear();
}

Press Play::cardClick(Tile& tile) {
  clearHint();
  if (!clickArr_.empty() && clickArr_.front() == &tile) {
    clearSelection();
    return Press::Deselected;
  }
  if (!clickArr_.empty() && clickArr_.front()->id == tile.id) {
    Tile& other = *clickArr_.front();
    clickArr_.clear();
    dealer_.record().clear();
    for (Tile* gone : {&tile, &other}) {
      gone->highlighted = false;
      board_.take(*gone);
      events_.removed(*gone);
    }
    outcome_ = dealer_.canPlay(true);
    if (dealer_.freedByLastCheck() == 0) events_.sound("SClear");
    return Press::Matched;
  }
  // Nothing selected, or a tile of another kind: this one is the selection now.
  clearSelection();
  clickArr_.push_back(&tile);
  tile.highlighted = true;
  events_.sound("SClick");
  return Press::Selected;
}

bool Play::stillAPair(const Pair& pair) {
  for (Tile* tile : pair)
    if (!board_.onBoard(*tile) || !board_.canClick(*tile)) return false;
  return pair[0]->id == pair[1]->id;
}

void Play::hintEvt() {
  clearHint();
  board_.evaluateAll();
  std::vector<Pair> pairs;
  const auto& tiles = board_.playArr();
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    if (tiles[i]->marker != Marker::Free) continue;
    for (std::size_t j = i + 1; j < tiles.size(); ++j)
      if (tiles[j]->marker == Marker::Free && tiles[j]->id == tiles[i]->id) pairs.push_back({tiles[i], tiles[j]});
  }
  if (pairs.empty()) return;
  auto& record = dealer_.record();
  std::optional<Pair> shown;
  if (!record.empty()) {
    Pair first = record.front();
    record.clear();
    // A deal during the level may have left its first pair dealt apart.
    if (stillAPair(first)) shown = first;
  }
  if (!shown) shown = pairs[pick(random_, pairs.size())];
  for (Tile* tile : *shown) {
    tile->highlighted = true;
    hintArr_.push_back(tile);
  }
}

Outcome Play::paidShuffle() {
  clearSelection();
  dealer_.shuaXinEvt(true);
  return outcome_ = dealer_.newRandCard();
}

} // namespace mahjong

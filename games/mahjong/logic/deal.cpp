/*
 * Decides which kind each tile carries by playing the board through: random free pairs of one kind
 * are taken off, silent shuffles help where no free kinds match, and at the end the tiles go back
 * with the kinds they left with. The board check then looks for a free pair and deals again when
 * there is none. Both work on the same Board and its stored markers; hasFreePair only reads those,
 * so evaluateAll has to run before it.
 */
#include "deal.hpp"

#include "random_draw.hpp"

#include <algorithm>
#include <map>

namespace mahjong {
namespace {

constexpr std::size_t FREE_GROUP_MAX = 11;

// Plays the freed-tile sound once for every tile a removal frees.
class FreedSounds : public FreedListener {
public:
  explicit FreedSounds(PlayEvents& events) : events_(events) {}
  void freed(const Tile&) override {
    events_.sound("GlassBreakSound2");
    ++count;
  }
  int count = 0;

private:
  PlayEvents& events_;
};

} // namespace

// Kinds 3 1 1 3 2 are sorted and split into pairs 1 1 3 3 and single 2, then reversed to 2 3 3 1
// 1; popping from the end yields 1 1 3 3 2.
std::vector<int> Dealer::pairedOrder(std::vector<int> kinds) {
  std::sort(kinds.begin(), kinds.end());
  std::vector<int> pairs, single;
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    if (i + 1 < kinds.size() && kinds[i] == kinds[i + 1]) {
      pairs.insert(pairs.end(), 2, kinds[i]);
      ++i;
    } else {
      single.push_back(kinds[i]);
    }
  }
  pairs.insert(pairs.end(), single.begin(), single.end());
  std::reverse(pairs.begin(), pairs.end());
  return pairs;
}

void Dealer::shuffleKinds(bool visible) {
  if (visible) events_.shuffling();
  std::vector<int> kinds;
  for (const Tile* tile : board_.placed()) kinds.push_back(tile->kind);
  kinds = pairedOrder(std::move(kinds));

  std::vector<Tile*> freeGroup, others;
  for (Tile* tile : board_.placed()) {
    // Once the group holds 11 tiles, markFree is no longer called, so later tiles keep their old
    // markers and can be free yet land in others. Callers that read markers afterwards must
    // evaluate the board again.
    if (freeGroup.size() < FREE_GROUP_MAX && board_.markFree(*tile)) freeGroup.push_back(tile);
    else others.push_back(tile);
  }
  // The free group takes the smallest kinds two by two: a free pair.
  for (Tile* tile : disorder(random_, freeGroup)) {
    tile->kind = kinds.back();
    kinds.pop_back();
  }
  kinds = disorder(random_, kinds);
  for (Tile* tile : others) {
    tile->kind = kinds.back();
    kinds.pop_back();
  }
  if (visible)
    for (Tile* tile : board_.placed()) tile->face = tile->kind;
}

std::optional<Pair> Dealer::randomFreePair() {
  std::vector<Tile*> free;
  for (Tile* tile : board_.placed())
    if (board_.markFree(*tile)) free.push_back(tile);
  free = disorder(random_, free);
  for (std::size_t i = 0; i < free.size(); ++i)
    for (std::size_t j = i + 1; j < free.size(); ++j)
      if (free[i]->kind == free[j]->kind) return Pair{free[i], free[j]};
  return std::nullopt;
}

void Dealer::deal() {
  dealtPairs_.clear();
  std::vector<Tile*> removed;
  std::optional<Pair> last;
  for (int pass = 1; pass <= MAX_PASSES; ++pass) {
    if (auto pair = randomFreePair()) {
      dealtPairs_.push_back(*pair);
      for (Tile* tile : *pair) {
        board_.take(*tile);
        removed.push_back(tile);
      }
      last = pair;
      continue;
    }
    if (board_.evaluateAll() >= 2) {
      shuffleKinds(false);
      continue;
    }
    // An emptied board leaves here too. Since last is cleared after a step back, a second dead end
    // with no removal in between ends the deal instead of undoing further pairs.
    if (!last || board_.placed().size() <= 1) break;
    // A dead end: the last pair goes back and the rest is dealt again.
    for (Tile* tile : *last) {
      removed.erase(std::find(removed.begin(), removed.end(), tile));
      board_.putBack(*tile);
    }
    last.reset();
    shuffleKinds(false);
  }
  // Shuffles touch only tiles on the board, so the removed ones kept the kinds they were matched
  // with. Returning them last to first rebuilds the full occupancy and leaves the first removed
  // pair at the end of the placement list.
  for (auto it = removed.rbegin(); it != removed.rend(); ++it) board_.putBack(**it);
  refreshFaces();
}

Outcome Dealer::dealSolvable() {
  deal();
  return checkBoard(false);
}

void Dealer::refreshFaces() {
  for (Tile* tile : board_.placed())
    if (tile->face != tile->kind) tile->face = tile->kind;
}

bool Dealer::hasFreePair() {
  std::map<int, int> freeKinds;
  for (const Tile* tile : board_.placed())
    if (tile->marker == Marker::Free && ++freeKinds[tile->kind] == 2) return true;
  return false;
}

bool Dealer::someKindTwice() const {
  std::map<int, int> kinds;
  for (const Tile* tile : board_.placed())
    if (++kinds[tile->kind] == 2) return true;
  return false;
}

Outcome Dealer::checkBoard(bool sound) {
  FreedSounds freed(events_);
  int free = board_.evaluateAll(sound ? &freed : nullptr);
  freedByLastCheck_ = freed.count;
  if (free < 2) return Outcome::LevelOver;
  // Redeals 0, 1 and 2 shuffle and deal; redeal 3 only shuffles, so the pair given to the free
  // tiles is not dealt away again. These later evaluations pass no listener, so only the first one
  // can sound.
  for (int redeal = 0; !hasFreePair(); ++redeal) {
    if (!someKindTwice()) return Outcome::LevelOver;
    // Every kind is carried by an even number of tiles, so two or more free
    // tiles can always be given a pair: the shuffle hands the free ones the
    // smallest kinds two by two.
    shuffleKinds(true);
    if (redeal < MAX_REDEALS) deal();
    board_.evaluateAll();
  }
  return Outcome::Playable;
}

} // namespace mahjong

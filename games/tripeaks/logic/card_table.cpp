/*
 * Owns the cards in two back-to-front stacks and hands out plain pointers, which stay valid while
 * a stack grows or is reordered because each card is its own heap object. Every change to the
 * stacks raises version_. A pointer from here dies with remove or clear.
 */
#include "card_table.hpp"

#include <algorithm>
#include <stdexcept>

namespace tripeaks {

std::unique_ptr<Card> CardTable::make() {
  auto card = std::make_unique<Card>();
  card->uid = nextUid_++;
  return card;
}

Card* CardTable::addAbove() {
  ++version_;
  above_.push_back(make());
  return above_.back().get();
}

Card* CardTable::addBelow() {
  ++version_;
  below_.insert(below_.begin(), make());
  return below_.front().get();
}

std::unique_ptr<Card> CardTable::take(Card* card) {
  for (auto* stack : {&below_, &above_}) {
    auto at = std::find_if(stack->begin(), stack->end(), [card](const auto& c) { return c.get() == card; });
    if (at != stack->end()) {
      auto owned = std::move(*at);
      stack->erase(at);
      ++version_;
      return owned;
    }
  }
  throw std::logic_error("tri-peaks: a card that is not on the table");
}

void CardTable::bringToFront(Card* card) { above_.push_back(take(card)); }

// The owning pointer returned by take is dropped here, which destroys the card.
void CardTable::remove(Card* card) { take(card); }

// nextUid_ isn't reset, so cards dealt later don't repeat an earlier uid.
void CardTable::clear() {
  below_.clear();
  above_.clear();
  ++version_;
}

bool CardTable::holds(const Card* card) const {
  auto same = [card](const auto& c) { return c.get() == card; };
  return std::any_of(below_.begin(), below_.end(), same) || std::any_of(above_.begin(), above_.end(), same);
}

} // namespace tripeaks

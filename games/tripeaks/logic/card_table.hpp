#pragma once
// The card table: it owns every card on it and keeps their stacking order,
// from the bottom, the cards below the table's own content (its markers and
// counters), then the cards above it. A screen redraws the order whenever
// `version` changes.
#include "card.hpp"

#include <cstdint>
#include <memory>
#include <vector>

namespace tripeaks {

class CardTable {
public:
  Card* addAbove();
  Card* addBelow();
  void bringToFront(Card* card);
  void remove(Card* card);
  void clear();

  // Bottom first.
  const std::vector<std::unique_ptr<Card>>& below() const { return below_; }
  const std::vector<std::unique_ptr<Card>>& above() const { return above_; }
  std::size_t size() const { return below_.size() + above_.size(); }
  bool holds(const Card* card) const;
  std::uint64_t version() const { return version_; }

private:
  std::unique_ptr<Card> take(Card* card);
  std::unique_ptr<Card> make();

  std::vector<std::unique_ptr<Card>> below_, above_;
  std::uint64_t nextUid_ = 1, version_ = 0;
};

} // namespace tripeaks

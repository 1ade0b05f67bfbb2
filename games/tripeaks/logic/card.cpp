/*
 * Each setter stores its values first and then recomputes the frame, but only when isOpen is set.
 */
#include "card.hpp"

namespace tripeaks {

void Card::setIdType(int value, bool faceUp) {
  isOpen = faceUp;
  id = rankOf(value);
  type = suitOf(value);
  if (isOpen) openCard();
}

void Card::setId(int rank) {
  id = rank;
  if (isOpen) openCard();
}

void Card::setType(int suit) {
  type = suit;
  if (isOpen) openCard();
}

} // namespace tripeaks

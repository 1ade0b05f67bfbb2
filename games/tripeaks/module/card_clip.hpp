#pragma once
// The picture of one card: the library's "Card" clip (frames 1 to 52 the
// faces, 53 the joker, 54 the back) with its highlight "mc_over". It shows
// what the model's card says; the pointer takes it as one object.
#include "card.hpp"

#include "qf/movie_clip.hpp"

#include <memory>

namespace qf {
class Symbol;
}

namespace QF_STUDIO_NS {

class CardClip : public qf::MovieClip {
public:
  explicit CardClip(const qf::Symbol& symbol);
  const char* className() const override { return "Card"; }

  // The model's card this clip shows; set by the screen when it makes it.
  const tripeaks::Card* card = nullptr;
  void show(const tripeaks::Card& c);

private:
  std::shared_ptr<qf::DisplayObject> over_;
};

} // namespace QF_STUDIO_NS

#include "studio/build.hpp"

namespace QF_STUDIO_NS {

const Build& Build::mahjong() {
  static const Build b{Game::Mahjong, "Kelvaris", "com.quillfern.kelvaris", 15 * 60 * 30, true, 17, "GameStart",
                       false, false, false, true, true};
  return b;
}

// Tri-peaks levels have no end in play; a save beyond level 1000 is a record
// no game reaches, and is not offered to continue.
const Build& Build::triPeaks() {
  static const Build b{Game::TriPeaks, "Sundrift", "com.quillfern.sundrift", 900, false, 1000, "GameStart",
                       true, false, true, false, true};
  return b;
}

const Build& Build::slideMatch() {
  static const Build b{Game::SlideMatch, "Tansywell", "com.quillfern.tansywells", 3, false, 500000, "Game",
                       false, true, false, true, false};
  return b;
}

} // namespace QF_STUDIO_NS

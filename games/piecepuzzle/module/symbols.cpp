#include "symbols.hpp"

#include "art/art.hpp"
#include "clips.hpp"

#include "qf/symbol_library.hpp"

namespace piecepuzzle {

void registerSymbols(qf::SymbolLibrary& library) {
  library.registerClass<PuzzleCell>("PuzzleCell");
  library.registerClass<BonusPopupClip>("BonusPopupClip");
  library.registerClass("PiecePanelClip",
                        [](const qf::Symbol&) { return std::make_shared<PieceClip>(PieceClip::Kind::Panel); });
  library.registerClass("PointerPieceClip",
                        [](const qf::Symbol&) { return std::make_shared<PieceClip>(PieceClip::Kind::Pointer); });
  library.registerClass("PausedClip", [](const qf::Symbol&) { return art::makePausedClip(); });
}

} // namespace piecepuzzle

/*
 * Ties each symbol name to the class built for it, so registration has to come before makeRoot and
 * before the timeline creates clips by name. The root factory passes its constructor the library
 * as an owning pointer, the piece clips as a reference.
 */
#include "symbols.hpp"

#include "clips.hpp"
#include "main_shell.hpp"
#include "parts.hpp"

#include "qf/symbol_library.hpp"

namespace piecepuzzle {

namespace {
constexpr const char* ROOT_SYMBOL = "PiecePuzzle";
}

void registerSymbols(const std::shared_ptr<qf::SymbolLibrary>& library) {
  // The library holds these factories: a weak hold on it keeps it from holding itself.
  std::weak_ptr<qf::SymbolLibrary> weak = library;
  library->registerClass(ROOT_SYMBOL, [weak](const qf::Symbol& symbol) -> qf::DisplayObject::Ptr {
    auto held = weak.lock();
    return held ? std::make_shared<main>(symbol, held) : nullptr;
  });
  library->registerClass<PuzzleCell>("PuzzleCell");
  library->registerClass<BonusPopupClip>("BonusPopupClip");
  // A raw pointer adds no ownership either, so these two factories may run only while the library
  // is alive.
  qf::SymbolLibrary* lib = library.get();
  library->registerClass("PiecePanelClip", [lib](const qf::Symbol& symbol) {
    return std::make_shared<PieceClip>(symbol, PieceClip::Kind::Panel, *lib);
  });
  library->registerClass("PointerPieceClip", [lib](const qf::Symbol& symbol) {
    return std::make_shared<PieceClip>(symbol, PieceClip::Kind::Pointer, *lib);
  });
}

std::shared_ptr<qf::DisplayObject> makeRoot(const qf::SymbolLibrary& library) {
  return library.requireAs<main>(ROOT_SYMBOL);
}

} // namespace piecepuzzle

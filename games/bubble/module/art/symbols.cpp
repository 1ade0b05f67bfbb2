/*
 * Fills a symbol library with a factory for each thing the game creates by name: the balls, the
 * drawn sprites and the message. Every creation runs its factory again and yields a new object.
 */
#include "art/symbols.hpp"

#include "art/art.hpp"
#include "wrappers.hpp"

#include "qf/symbol_library.hpp"

#include <string>

namespace bubble::art {

void registerSymbols(qf::SymbolLibrary& library) {
  // Names count from 1 and types from 0, so type 0 is "Ball1"; syncBalls builds its names the same
  // way.
  for (int type = 0; type < 7; ++type)
    library.registerClass("Ball" + std::to_string(type + 1), [type](const qf::Symbol&) { return makeBall(type); });
  const struct {
    const char* name;
    std::shared_ptr<qf::Sprite> (*draw)();
  } drawn[] = {{"Star", makeStar},           {"ThumbTracker", makeThumb},         {"PausedClip", makePausedClip},
               {"MessageLevel", makeMessageLevel}, {"ScoreBackdrop", makeScoreBackdrop}, {"mcSubmitScore", makeSubmitPanel},
               {"mcHighScores", makeHighScoresPanel}};
  // The function pointer is copied into the factory because the table is gone once this returns.
  for (const auto& symbol : drawn)
    library.registerClass(symbol.name, [draw = symbol.draw](const qf::Symbol&) { return draw(); });
  library.registerClass("Message", [](const qf::Symbol&) { return std::make_shared<Message>(); });
}

} // namespace bubble::art

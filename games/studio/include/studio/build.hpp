#pragma once
// What differs between the studio's three game modules. One module carries one
// build for the whole of its load; the shell, the helpers and the saved game
// read it from here instead of each testing which game they are in.
#include <cstdint>
#include <limits>

#ifndef QF_STUDIO_NS
#error "studio sources are compiled through qf_add_studio(), which names their namespace"
#endif

namespace QF_STUDIO_NS {

enum class Game { Mahjong, TriPeaks, SlideMatch };

struct Build {
  Game game;
  const char* title;  // the shell's d_Gamename, also the saved game's store name
  const char* gameId; // given to the host at the handshake
  // The clock a new run starts with, in ticks of 1/30 s.
  std::int32_t resetClock;
  // Whether the game screen saves its clock with the level ("time").
  bool clockSaved;
  // Highest level a saved game may hold; anything above counts as no save.
  std::int32_t lastLevel;
  const char* gameMusic; // played by the helpers' music toggle
  // Tri-peaks' dialog buttons act on a click; the others on the press.
  bool dialogActsOnClick;
  // Slide-match: the banner instead of the leaderboard, the menu music by
  // name without stopping other sounds, and no state reports.
  bool bannerBuild;
  // Tri-peaks plays its jingle on the game-over screen and clears the save
  // from its game screen, so its replay button leaves the store alone.
  bool gameOverJingle;
  bool replayClearsSave;
  // Slide-match shows the hand pointer only on the pause panel's toggles.
  bool handOnScreenToggles;

  static const Build& mahjong();
  static const Build& triPeaks();
  static const Build& slideMatch();
};

} // namespace QF_STUDIO_NS

#pragma once
// The module's library sounds, played by name at a start offset and volume.
#include <string>

namespace qf {
class SymbolLibrary;
}

namespace piecepuzzle::sounds {

constexpr const char* MENU_MUSIC = "menu_music";
constexpr const char* SWITCH = "switch_sound";
constexpr const char* PRESS = "press";
constexpr const char* WRONG = "wrong";
constexpr const char* INCREASE = "increase";

// Hands the library's sound bytes to the runtime under their names.
void registerAll(const qf::SymbolLibrary& library);
// Plays once from `startMs` at `volume`, then `loops` more times.
void play(const std::string& name, double startMs, double volume, int loops = 0);

} // namespace piecepuzzle::sounds

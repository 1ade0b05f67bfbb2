/*
 * Hands the library's sound bytes to the runtime's registry and plays from it by name; a name
 * without bytes or without a sound is silently skipped.
 */
#include "sounds.hpp"

#include "qf/sound.hpp"
#include "qf/symbol_library.hpp"

namespace piecepuzzle::sounds {

void registerAll(const qf::SymbolLibrary& library) {
  for (const char* name : {MENU_MUSIC, SWITCH, PRESS, WRONG, INCREASE})
    if (auto bytes = library.media(name)) qf::Sound::registerBytes(name, *bytes);
}

void play(const std::string& name, double startMs, double volume, int loops) {
  if (auto sound = qf::Sound::byName(name)) sound->play(startMs, loops, {volume, 0});
}

} // namespace piecepuzzle::sounds

#pragma once
// The game's effect and song ids: an effect's id is its index in the sound
// facade's table, a song's its index in the music container. The facade and
// the play screen's view of it share them.
namespace fallingblocks {

struct SoundIds {
  enum Effect : int {
    FX_SLIDE, FX_SHIU, FX_HIT_MAX, FX_TIME, FX_BLOCK_SELECTED, FX_HELP_SELECTED, FX_LEVEL_COMPLETED,
    FX_GROUP_REMOVED, FX_BONUS, FX_READY, FX_READY2, FX_TARGETSREACHED, FX_COLOR_COMPLETED, FX_MAGNET,
    EFFECT_COUNT
  };
  enum Song : int { MUSIC_MENU, MUSIC_TIME, MUSIC_GAME_OVER, MUSIC_INGAME };
};

} // namespace fallingblocks

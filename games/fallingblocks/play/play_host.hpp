#pragma once
// What the front end gives the play screen: the sound facade's effect and
// song calls, the host's interstitial, and the two requests the play screen
// makes of the shell (pause, and the end of a lost game). The front end
// implements it; the play screen's tests record it.
namespace fallingblocks {

class PlayHost {
public:
  // Effect ids, the index of each effect in the sound facade.
  enum Effect : int {
    FX_SLIDE, FX_SHIU, FX_HIT_MAX, FX_TIME, FX_BLOCK_SELECTED, FX_HELP_SELECTED, FX_LEVEL_COMPLETED,
    FX_GROUP_REMOVED, FX_BONUS, FX_READY, FX_READY2, FX_TARGETSREACHED, FX_COLOR_COMPLETED, FX_MAGNET,
    EFFECT_COUNT
  };
  // Song ids, the index of each song in the music container.
  enum Song : int { MUSIC_MENU, MUSIC_TIME, MUSIC_GAME_OVER, MUSIC_INGAME };

  virtual ~PlayHost() = default;
  // Volume 0 to 100.
  virtual void playSfx(int effect, int volume = 100) = 0;
  virtual void stopSfx(int effect) = 0;
  // Selecting the song that plays already leaves it playing.
  virtual void playMsx(int song) = 0;
  // The interstitial after a lost game; returns once the host has handled it.
  virtual void show3rdPartyAd() = 0;
  virtual void pauseGame() = 0;
  // The game is lost and confirmed: the shell drops the play screen.
  virtual void endGameCheckScore() = 0;
};

} // namespace fallingblocks

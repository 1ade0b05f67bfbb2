#pragma once
// What the front end gives the play screen: the sound facade's effect and
// song calls, the host's interstitial, and the two requests the play screen
// makes of the shell (pause, and the end of a lost game). The front end
// implements it; the play screen's tests record it.
#include "sound_ids.hpp"

namespace fallingblocks {

class PlayHost : public SoundIds {
public:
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

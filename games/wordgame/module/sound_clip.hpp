#pragma once
// One library sound and the channel of its latest play: volume with a
// multiplier on top, and a fade driven by the frame loop.
#include <memory>
#include <string>

namespace qf {
class Sound;
class SoundChannel;
} // namespace qf

namespace wordgame {

class CSoundClip {
public:
  explicit CSoundClip(const std::string& name);

  // A volume of -1 plays at the shell's effects volume times its multiplier.
  void play(double offsetMs = 0, double volume = -1);
  void loop(double offsetMs, double volume, int loops);
  // Clamps to 0..1 and applies it times the multiplier; true when it had to
  // clamp. Without a channel: nothing, false.
  bool setVolume(double volume);
  void setVolMult(double mult);
  void stop();
  // Fades up to full over `seconds`, starting the sound silent if needed.
  void fadeIn(double seconds);
  void Update(double step);
  bool playing() const { return bPlaying; }

private:
  void start(double offsetMs, double volume, int loops);

  std::shared_ptr<qf::Sound> sound;
  std::shared_ptr<qf::SoundChannel> sc;
  double currVol = 0;
  double volMult = 1;
  double timeStep = 0;
  bool bPlaying = false;
};

} // namespace wordgame

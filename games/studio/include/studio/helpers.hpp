#pragma once
// The statics that the studio shell and a game screen share: the shell, the
// current pause panel, the last final score, the music and effects choices
// with the toggle clips that show them, sound by name, clock text and a
// random permutation. The mahjong and tri-peaks screens know this class as
// GameUsed, the slide-match screen as MainData (which reads Musicflag).
#include "studio/build.hpp"

#include "qf/events.hpp"
#include "qf/movie_clip.hpp"
#include "qf/random.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace QF_STUDIO_NS {

class Helpers {
public:
  Helpers() = delete;

  // The module's build; the shell's start sets it, before anything plays.
  static const Build* build;
  // The studio screen object; weak, so a dropped shell is not kept alive.
  static std::weak_ptr<qf::MovieClip> stageMc;
  // The current game screen's pause panel; its parent is the game screen.
  static std::weak_ptr<qf::DisplayObjectContainer> mc;
  static std::int32_t myScore;
  // Despite the names: d_Sound is the music choice, d_Music the effects one.
  static bool d_Sound;
  static bool d_Music;
  // Slide-match's public music flag, kept equal to d_Sound by the toggles.
  static bool Musicflag;

  // The shell's start: the build, the shell, and music (and effects) on.
  static void start(const Build& build, const std::shared_ptr<qf::MovieClip>& shell);
  static void setStageMc(const std::shared_ptr<qf::MovieClip>& shell) { stageMc = shell; }
  static std::shared_ptr<qf::MovieClip> shell() { return stageMc.lock(); }
  // The music flag the build's shell and game screen read.
  static bool musicOn() { return build->bannerBuild ? Musicflag : d_Sound; }

  // Whether the module has a sound of that name.
  static bool getClass(const std::string& name);
  // Kind 1 is an effect, skipped while the pause panel's effects toggle
  // shows off; kind 2 is music and always plays.
  static void paly(const std::string& name, int loops = 1, int kind = 1);
  static std::string intToTime(std::int32_t seconds);

  // Wires the music and effects toggle pairs of `mc` and of the game screen
  // that holds it, then applies the remembered choices.
  static void setMc();
  // Stops all sounds, unwires the toggles and forgets the panel.
  static void remove();

  // A random permutation; `list` is left empty.
  template <class T> static std::vector<T> disorder(std::vector<T>& list) {
    std::vector<T> out;
    out.reserve(list.size());
    while (!list.empty()) {
      auto k = static_cast<std::size_t>(double(list.size()) * qf::Random::next());
      if (k >= list.size()) k = list.size() - 1;
      out.push_back(std::move(list[k]));
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(k));
    }
    return out;
  }

  // Music on at 1, off at 2, as every toggle clip shows it.
  static constexpr int ON_FRAME = 1;
  static constexpr int OFF_FRAME = 2;

private:
  struct Pair {
    std::weak_ptr<qf::MovieClip> panel, screen;
  };
  static void bindPair(Pair& pair, const char* name, const qf::EventListener& handler, bool handOnScreen);
  static void unbindPair(Pair& pair, const qf::EventListener& handler);
  static void showPair(const Pair& pair, int frame);
  static int panelFrame(const Pair& pair);
  static void backgroundMusic();
  static void effectsMusic();

  static Pair music_, effects_;
  static qf::EventListener musicHandler_, effectsHandler_;
};

using GameUsed = Helpers;
using MainData = Helpers;

} // namespace QF_STUDIO_NS

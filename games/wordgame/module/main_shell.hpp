#pragma once
// The module's document object: it connects to the host, runs the one frame
// loop, unpacks the word list, holds the volumes and the music, and pauses
// behind a cover.
#include "sound_clip.hpp"

#include "qf/movie_clip.hpp"

#include <cstdint>
#include <memory>
#include <optional>

namespace qf {
class SymbolLibrary;
class Symbol;
class Event;
} // namespace qf

namespace QF_HOSTAPI_NS {
class QFGameAPI;
}

namespace wordgame {

class cDictionary;
class GameMC;

class main : public qf::MovieClip {
public:
  static constexpr const char* GAME_ID = "com.quillfern.glimberryfree";
  static constexpr double RUNNING_FPS = 32;
  static constexpr double PAUSED_FPS = 5;
  // Where the host's in-game banner goes, shown while no game runs.
  static constexpr double AD_X = 26, AD_Y = 67;

  // The library's symbol "main": five frames, the first waiting for the
  // host and the fifth running the game, both stopping. `library` is the
  // module's own, with the classes of its screens registered.
  main(const qf::Symbol& symbol, std::shared_ptr<qf::SymbolLibrary> library);
  ~main() override;
  const char* className() const override { return "WordGameMain"; }

  // Where the game makes its symbols by name.
  const qf::SymbolLibrary& library() const { return *library_; }

  static main* mainPtr;
  // The step of the current frame in seconds.
  static double dt;

  // The pause entry: the host's pausing notice and the pause button.
  void handleDeactivate();
  // The end of a pause: a press on the cover.
  void reallyActivate();
  void handleActivate();
  void showMoreGames();
  void hideMoreGames();

  std::unique_ptr<cDictionary> dictionary;
  double musicVol = 0.6, sfxVol = 0.5;
  double musicVolMult = 0.7, sfxVolMult = 0.9;
  bool bPaused = false;
  bool bShowingMoreGames = false;
  long long globalScore = 0;

private:
  void onAddedToStage();
  void onContainerReady();
  void onFrame();
  void createScene();
  bool sceneRunning() const;
  static void ResetTimer();
  static void UpdateTimer();

  std::shared_ptr<qf::SymbolLibrary> library_;
  std::shared_ptr<QF_HOSTAPI_NS::QFGameAPI> api_;
  // Made once, so a repeated handshake adds no second frame loop.
  qf::EventListener frameLoop_;
  std::shared_ptr<GameMC> theScene;
  std::shared_ptr<qf::DisplayObject> toScene;
  std::unique_ptr<CSoundClip> gameMusic;
  std::shared_ptr<qf::Sprite> pausedClip;
  bool defaultsSet = false;
  static std::optional<std::int64_t> LastTime;
};

} // namespace wordgame

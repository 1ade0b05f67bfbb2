#pragma once
// The module's top-level object, the class of the library's symbol
// "PiecePuzzle": the handshake with the host, the frames it moves between
// (1 the start, 3 "menu", 7 the opening slide, 11 "main" the game), the
// pause with its cover, the sound switch, the banner and the host's events.
// The menu and the game screen are screens of their own.
#include "qf/movie_clip.hpp"

#include <memory>

namespace qf {
class SymbolLibrary;
}

namespace QF_HOSTAPI_NS {
class QFGameAPI;
}

namespace piecepuzzle {

class MenuScreen;
class GameScreen;

class main : public qf::MovieClip {
public:
  static constexpr const char* GAME_ID = "com.quillfern.frondelfree";
  static constexpr double RUNNING_FPS = 30, PAUSED_FPS = 5;
  static constexpr int START_FRAME = 1, MENU_FRAME = 3, SLIDE_FRAME = 7, GAME_FRAME = 11;

  main(const qf::Symbol& symbol, std::shared_ptr<qf::SymbolLibrary> library);
  ~main() override;
  const char* className() const override { return "PiecePuzzleMain"; }

  // The one top-level object of the loaded module, for the frame scripts
  // of the piece clips.
  static main* mainPtr;

  const qf::SymbolLibrary& library() const { return *library_; }

  // Recolours the piece panel and the pointer piece (their frame scripts call it).
  void nastavColor();

  // The banner at (130, 150), and its removal; the next-advert button with it.
  void showAd();
  void hideAd();
  // The opening slide, then the game frame.
  void startGame();
  // Back to the menu frame, which sets the menu up again.
  void showMenu();

  // Pause and resume: the pause button, the host's events and the cover.
  void devicePause();
  void deviceResume();
  void handleDeactivate();
  void handleActivate();
  void showMoreGames();
  void hideMoreGames();
  // The sound switch (1 on, 0 off) and the global volume it governs.
  void mute();
  void setAudio(int on);
  int audio() const { return audio_; }

  bool bPaused = false;
  bool bShowingMoreGames = false;

private:
  void onAddedToStage();
  void onApiReady();
  void enterMenu();
  void enterGame();
  void showNextButton(bool shown);

  std::shared_ptr<qf::SymbolLibrary> library_;
  std::shared_ptr<QF_HOSTAPI_NS::QFGameAPI> api_;
  std::unique_ptr<MenuScreen> menu_;
  std::unique_ptr<GameScreen> game_;
  std::shared_ptr<qf::Sprite> pausedClip_;
  int audio_ = 1;
};

} // namespace piecepuzzle

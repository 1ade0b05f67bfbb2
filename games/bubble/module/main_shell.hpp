#pragma once
// The module's shell: it opens the host API and completes the handshake,
// runs the pages (title, instructions, field, score page), keeps the host's
// banner on the title, pauses behind its own cover, and plays the music.
#include "qf/movie_clip.hpp"

#include <memory>
#include <string>

namespace qf {
class Sound;
class SoundChannel;
class Symbol;
class SymbolLibrary;
} // namespace qf

namespace bubble {
class Title;
class Instructions;
} // namespace bubble

namespace bubble::standard {

class Game;

class MainDevelopment : public qf::MovieClip {
public:
  static constexpr const char* GAME_ID = "com.quillfern.zibbetfree";
  static constexpr int SCORE_FRAME = 10;

  // The root symbol: frame 1 holds the pages, which code inserts; frame 10 the score page.
  MainDevelopment(const qf::Symbol& symbol, std::shared_ptr<qf::SymbolLibrary> library);
  ~MainDevelopment() override;
  const char* className() const override { return "MainDevelopment"; }
  const qf::SymbolLibrary& library() const { return *library_; }

  static MainDevelopment* thisPtr;
  static std::string gameMode;
  static long long globalScore;
  static bool bPaused, bShowingMoreGames;
  static std::string lastName;
  static bool mUp, mouseOnStage;
  static double musicVol, musicVolMult, sfxVol;
  static bool bInitTitle;

  void gotoTitlePage();
  void gotoInstructionsPage();
  void gotoInstructionsPageArcade(bool arcade);
  void gotoGamePage(bool arcade);
  void gotoScorePage();
  void inGamePause();

  std::shared_ptr<Game> currentGame() const { return game_; }
  std::shared_ptr<Title> currentTitle() const { return title_; }

protected:
  virtual void resetTimer() {}
  virtual std::shared_ptr<Game> getGame(bool) { return nullptr; }
  virtual std::shared_ptr<qf::Sound> getMusicGame() { return nullptr; }

private:
  void added();
  void onApiReady();
  void generalUpdate();
  void removePage();
  void insertPage(const std::shared_ptr<qf::DisplayObject>& page);
  void setMusicVol();
  void handleDeactivate();
  void handleActivate();
  void inGameResume();
  void showMoreGames();
  void hideMoreGames();
  std::shared_ptr<qf::Sprite> makePausedClip();

  std::shared_ptr<qf::SymbolLibrary> library_;
  bool apiCreated_ = false;
  std::shared_ptr<Title> title_;
  std::shared_ptr<Instructions> instructions_;
  std::shared_ptr<Game> game_;
  std::shared_ptr<qf::Sprite> pausedClip;
  bool bReshowAd = false;
  std::size_t titleIndex = 0;
  std::shared_ptr<qf::Sound> musicGame_;
  std::shared_ptr<qf::SoundChannel> musicGameSoundChannel;
};

} // namespace bubble::standard

namespace bubble {

class Game;
class ScorePage;

// The module's root object, the library's symbol "Main": the shell with the
// field page and the score page.
class Main : public standard::MainDevelopment {
public:
  Main(const qf::Symbol& symbol, std::shared_ptr<qf::SymbolLibrary> library);
  ~Main() override;
  const char* className() const override { return "BubbleMain"; }
  static Main* thisPtr;
  static std::shared_ptr<Game> g;

protected:
  void resetTimer() override;
  std::shared_ptr<standard::Game> getGame(bool arcade) override;
  std::shared_ptr<qf::Sound> getMusicGame() override;
  void childrenPlaced() override;

private:
  std::unique_ptr<ScorePage> scorePage_;
};

} // namespace bubble

#pragma once
// What the menus and the play screen ask of the module's root: the moves
// between front end and game, and the host's more-games page and quit.
namespace fallingblocks {

class GameRequests {
public:
  virtual ~GameRequests() = default;
  virtual void startGame() = 0;
  virtual void loadGame() = 0;
  virtual void pauseGame() = 0;
  virtual void resumeGame() = 0;
  virtual void endGame() = 0;
  virtual void endGameCheckScore() = 0;
  virtual void showMoreGames() = 0;
  virtual void quit() = 0;
  virtual void changeLanguage(int languageId) = 0;
};

} // namespace fallingblocks

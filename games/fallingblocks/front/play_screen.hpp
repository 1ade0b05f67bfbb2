#pragma once
// The play screen as the front end drives it (the game's GameBoardVisuals):
// made new for each game and for each saved-game picture, put under the
// front end, advanced each frame while a game plays, and asked for its score
// and level when the game is over. Whatever implements it is made by a
// PlayScreenFactory with what it needs from the front end.
#include "fallingblocks/logic/game_board.hpp"

#include "cursor.hpp"
#include "label.hpp"

#include <functional>
#include <memory>

namespace qf {
class DisplayObject;
}

namespace fallingblocks {

class Audio;
class GameRequests;
class ResourceManager;

class PlayScreen {
public:
  virtual ~PlayScreen() = default;
  // The root of everything the screen shows, 1024 by 600.
  virtual std::shared_ptr<qf::DisplayObject> getScreen() = 0;
  // Starts the level (0: a new game).
  virtual void setLevel(int level) = 0;
  // Restores the stored game and lays it out; false when none could be read
  // (a new game was started instead).
  virtual bool loadGame() = 0;
  // One frame: `step` in nominal frames (at most 4), `frameTime` in ms.
  virtual void update(double step, double frameTime) = 0;
  virtual int getScore() const = 0;
  // The level index (0 for the first).
  virtual int getLevel() const = 0;
  // False in the states that end a level or the game; a pause leaves those alone.
  virtual bool isPlaying() const = 0;
  // Ending the game from the pause menu: saves a quiet board only.
  virtual void saveGameEndRequested() = 0;
  // After loadGame, without any update: the labels, targets and clock as
  // saved, the pause button hidden (the saved-game picture).
  virtual void updateForScreenshot() = 0;
};

// What a play screen is made with.
struct PlayScreenContext {
  GameBoardPorts board;
  const ResourceManager& resources;
  const LabelKit& labels;
  Cursor cursor;
  Audio& audio;
  GameRequests& requests;
};

using PlayScreenFactory = std::function<std::unique_ptr<PlayScreen>(const PlayScreenContext&)>;

} // namespace fallingblocks

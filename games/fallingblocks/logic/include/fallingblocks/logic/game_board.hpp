#pragma once
// The rules of one falling-blocks game: a board, the level it is on, score,
// coins, clock and colour targets, advanced one frame at a time by a machine
// of fourteen states. It draws nothing and reads no input of its own: the
// play screen derives from it, feeds it the pointer cell and the player's
// confirmation, overrides the hooks and state handlers to animate (calling
// the base versions where they have behaviour), and runs the abilities with
// the operations below.
#include "fallingblocks/logic/abilities.hpp"
#include "fallingblocks/logic/board.hpp"
#include "fallingblocks/logic/level_rules.hpp"
#include "fallingblocks/logic/random_mt.hpp"
#include "fallingblocks/logic/saved_game.hpp"
#include "qf/random.hpp"

#include <cstdint>
#include <optional>
#include <vector>

namespace fallingblocks {

inline constexpr int BOARD_STATE_NONE = -1;
inline constexpr int BOARD_STATE_IDLE = 0;
inline constexpr int BOARD_STATE_CURSOR_MOVED = 1;
inline constexpr int BOARD_STATE_ADDING_BLOCKS = 2;
inline constexpr int BOARD_STATE_BLOCKS_FALLING = 3;
inline constexpr int BOARD_STATE_SELECTING_GROUP = 4;
inline constexpr int BOARD_STATE_REMOVING_BLOCK_GROUP = 5;
inline constexpr int BOARD_STATE_USING_ABILITY = 6;
inline constexpr int BOARD_STATE_NO_POSSIBLE_MOVES = 7;
inline constexpr int BOARD_STATE_EMPTY = 8;
inline constexpr int BOARD_STATE_LEVEL_SETUP = 9;
inline constexpr int BOARD_STATE_NO_TIME = 10;
inline constexpr int BOARD_STATE_GET_READY = 11;
inline constexpr int BOARD_STATE_LEVEL_COMPLETED = 12;
inline constexpr int BOARD_STATE_GAME_OVER = 13;

// True in every board state but the five that end a level or the game.
constexpr bool boardStateIsPlaying(int boardState) {
  switch (boardState) {
  case BOARD_STATE_NO_POSSIBLE_MOVES:
  case BOARD_STATE_EMPTY:
  case BOARD_STATE_NO_TIME:
  case BOARD_STATE_LEVEL_COMPLETED:
  case BOARD_STATE_GAME_OVER: return false;
  default: return true;
  }
}

// IDLE saves again once the clock has run this long since the last save.
inline constexpr std::int32_t AUTOSAVE_INTERVAL_MS = 20000;

// What a board is made with: the process's one seeded generator, the
// platform source that seeds a new game, and the saved-game slot.
struct GameBoardPorts {
  RandomMT& random;
  qf::RandomSource& platformRandom;
  SavedGameSlot& savedGame;
};

class GameBoard : protected BoardEvents {
public:
  explicit GameBoard(GameBoardPorts ports);
  virtual ~GameBoard() = default;
  GameBoard(const GameBoard&) = delete;
  GameBoard& operator=(const GameBoard&) = delete;

  // Starts the given level (0: a new game) and runs one frame of 0 ms.
  void setLevel(std::int32_t level);
  // Resumes the stored game and requests GET_READY. A missing or refused
  // record (erased, with a log line) starts a new game instead: false then.
  virtual bool loadGame();
  void saveGame();
  // Ending the game from the pause menu saves only a quiet board (IDLE, no
  // transition pending); otherwise the last record stands. True when it saved.
  bool saveGameIfQuiet();

  // One frame: the clock, at most one requested transition, the state's step.
  void updateState(double elapsedMs);
  void requestState(int state) { boardStateRequested = state; }

  // Input, consumed by the next frame. A press acts on the pressed cell
  // itself, whatever the pointer reported before.
  void pointAt(int row, int col);
  void press(int row, int col);

  int getLevel() const { return level; }
  int getScore() const { return score; }
  int getCoins() const { return coins; }
  int getTime() const { return time; }
  int getState() const { return boardState; }
  int getRequestedState() const { return boardStateRequested; }
  const TypeTable& getTargets() const { return blocksTarget; }
  const Board& getBoard() const { return board; }

  bool targetsReached() const;
  bool abilitiesAvailable() const { return coins >= ABILITIES_COST[ABILITY_REMOVE_BLOCK]; }
  bool canAfford(int ability) const;

  // Ability operations, for the play screen's flows, which decide when each
  // takes effect and is paid.
  void chargeAbility(int ability) { addCoins(-ABILITIES_COST[std::size_t(ability)]); }
  // Lowers a target, never below 0 (remove rock: by 1, remove colour: by the
  // count); the target of an absent colour stays NO_TARGET.
  void lowerTarget(int type, int count);
  // Empties every rock of the type and lowers its target by their number.
  int removeAllBlocksType(int type);
  // The magnet: every row packed toward dir (-1 left, +1 right), moves in order.
  std::vector<SidewaysMove> tiltBoardFully(int dir);

protected:
  // Hooks. The award, score and coin hooks do the rules' work: overrides call
  // the base first.
  void blockMoved(int, int, int, int, int) override {}
  void blockRemoved(int, int) override {}
  void blockAdded(int, int, int) override {}
  void groupSelected(int) override {}
  virtual void groupRemoved(int count, int type);
  virtual void addScore(int amount);
  virtual void addCoins(int amount);

  // State handlers (entry, per frame, exit) of the states that are entered.
  virtual void processIdleStateIn();
  virtual void processIdleState();
  virtual void processIdleStateOut();
  virtual void processFallingBlocksStateIn();
  virtual void processFallingBlocksState();
  virtual void processFallingBlocksStateOut() {}
  virtual void processRemovingBlocksStateIn() {}
  virtual void processRemovingBlocksState();
  virtual void processRemovingBlocksStateOut() {}
  virtual void processUsingAbilityStateIn() {}
  virtual void processUsingAbilityState();
  virtual void processUsingAbilityStateOut() {}
  // A lost game cannot be resumed: both losing states erase the record.
  virtual void processNoPossibleMovesStateIn() { savedGame_.erase(); }
  virtual void processNoPossibleMovesState();
  virtual void processNoPossibleMovesStateOut() {}
  virtual void processEmptyStateIn() {}
  virtual void processEmptyState();
  virtual void processEmptyStateOut() {}
  virtual void processLevelSetupStateIn() {}
  virtual void processLevelSetupState();
  virtual void processLevelSetupStateOut();
  virtual void processNoTimeStateIn() { savedGame_.erase(); }
  virtual void processNoTimeState();
  virtual void processNoTimeStateOut() {}
  virtual void processGetReadyStateIn() {}
  virtual void processGetReadyState();
  virtual void processGetReadyStateOut() {}
  virtual void processLevelCompletedStateIn() {}
  virtual void processLevelCompletedState();
  virtual void processLevelCompletedStateOut() {}
  virtual void processGameOverStateIn() {}
  virtual void processGameOverState() {}
  virtual void processGameOverStateOut() {}

  void processStateIn();
  void processStateOut();

  // The steps of the level setup, in the order the setup runs them.
  void setBlockProbabilities();
  void setBlockTargets();
  void insertLevelBlocks();

  RandomMT& random;
  Board board;

  int boardState = BOARD_STATE_NONE;
  int boardStateRequested = BOARD_STATE_NONE;
  bool action = false;
  bool cursorUpdated = false;
  int groupsAvailable = 0;
  bool canUseAbilities = false;
  bool boardEmpty = false;
  std::int32_t nextSaveTime = 0;

  std::int32_t level = 0;
  std::int32_t time = 0;
  std::int32_t score = 0;
  std::int32_t coins = 0;
  TypeTable blocksProbability{};
  TypeTable blocksProbability2{};
  TypeTable blocksTarget{};
  int selectedAbility = 0;

private:
  struct StateHandlers;
  // None for a state without handlers or out of range.
  static const StateHandlers* handlersOf(int state);
  bool clockRuns() const;
  void requestEndOfClock();

  qf::RandomSource& platformRandom_;
  SavedGameSlot& savedGame_;
};

} // namespace fallingblocks

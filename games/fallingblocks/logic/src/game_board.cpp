/*
 * Runs a game as a state machine: updateState advances the clock, carries out a requested change
 * of state through the exit and entry handlers, then runs the current state's step, which may
 * request the next state. A level goes from setup to get ready, then cycles through falling, idle
 * and removing until the targets, the moves or the clock end it. Input only sets the cursor and
 * the action flag, which the steps consume. Score, coins, targets, board and generator are saved
 * together on leaving setup and at intervals while idle.
 */
#include "fallingblocks/logic/game_board.hpp"

#include <algorithm>
#include <limits>

namespace fallingblocks {

GameBoard::GameBoard(GameBoardPorts ports)
    : random(ports.random), board(*this), platformRandom_(ports.platformRandom), savedGame_(ports.savedGame) {
  blocksProbability.fill(ABSENT_SHARE);
  blocksProbability2.fill(ABSENT_SHARE);
}

// The zero-length update performs the change at once, so the new level is already built when this
// returns; the save follows on the next update, when setup is left.
void GameBoard::setLevel(std::int32_t newLevel) {
  level = newLevel;
  requestState(BOARD_STATE_LEVEL_SETUP);
  updateState(0);
}

bool GameBoard::loadGame() {
  auto game = readSavedGame(savedGame_);
  if (!game) {
    setLevel(0);
    return false;
  }
  score = game->score;
  coins = game->coins;
  time = game->time;
  level = game->level;
  board.setCells(game->cells);
  blocksTarget = game->targets;
  random.setData(game->generator);
  // Dropping the old state first means no exit handler runs on the loaded data; leaving level
  // setup, for one, would write a save. The change to get ready happens on the next updateState.
  boardState = BOARD_STATE_NONE;
  requestState(BOARD_STATE_GET_READY);
  // The clock counts down, so the next autosave is due once time falls below this mark.
  nextSaveTime = time - AUTOSAVE_INTERVAL_MS;
  return true;
}

void GameBoard::saveGame() {
  writeSavedGame(savedGame_, {score, coins, time, level, board.cells(), blocksTarget, random.getData()});
  nextSaveTime = time - AUTOSAVE_INTERVAL_MS;
}

// The record holds no board state and loading resumes at get ready, so saving is limited to idle
// with no change pending; a removal or fall under way could not be restored.
bool GameBoard::saveGameIfQuiet() {
  if (boardState != BOARD_STATE_IDLE || boardStateRequested >= 0) return false;
  saveGame();
  return true;
}

// Time passes only in the states of active play; setup, get ready and the end screens hold the
// clock still.
bool GameBoard::clockRuns() const {
  switch (boardState) {
  case BOARD_STATE_IDLE:
  case BOARD_STATE_CURSOR_MOVED:
  case BOARD_STATE_BLOCKS_FALLING:
  case BOARD_STATE_SELECTING_GROUP:
  case BOARD_STATE_REMOVING_BLOCK_GROUP:
  case BOARD_STATE_USING_ABILITY:
    return true;
  default:
    return false;
  }
}

// The entry, per-frame and exit handlers of each state that is entered; the
// passing states (cursor moved, adding rocks, selecting a group) have none.
struct GameBoard::StateHandlers {
  void (GameBoard::*in)();
  void (GameBoard::*step)();
  void (GameBoard::*out)();
};

// A state without a case here gets no handlers: entering, stepping and leaving it do nothing, so
// something else has to request the way out.
const GameBoard::StateHandlers* GameBoard::handlersOf(int state) {
  using G = GameBoard;
  static constexpr StateHandlers IDLE{&G::processIdleStateIn, &G::processIdleState, &G::processIdleStateOut};
  static constexpr StateHandlers FALLING{&G::processFallingBlocksStateIn, &G::processFallingBlocksState,
                                         &G::processFallingBlocksStateOut};
  static constexpr StateHandlers REMOVING{&G::processRemovingBlocksStateIn, &G::processRemovingBlocksState,
                                          &G::processRemovingBlocksStateOut};
  static constexpr StateHandlers ABILITY{&G::processUsingAbilityStateIn, &G::processUsingAbilityState,
                                         &G::processUsingAbilityStateOut};
  static constexpr StateHandlers NO_MOVES{&G::processNoPossibleMovesStateIn, &G::processNoPossibleMovesState,
                                          &G::processNoPossibleMovesStateOut};
  static constexpr StateHandlers EMPTY{&G::processEmptyStateIn, &G::processEmptyState, &G::processEmptyStateOut};
  static constexpr StateHandlers SETUP{&G::processLevelSetupStateIn, &G::processLevelSetupState,
                                       &G::processLevelSetupStateOut};
  static constexpr StateHandlers NO_TIME{&G::processNoTimeStateIn, &G::processNoTimeState, &G::processNoTimeStateOut};
  static constexpr StateHandlers GET_READY{&G::processGetReadyStateIn, &G::processGetReadyState,
                                           &G::processGetReadyStateOut};
  static constexpr StateHandlers COMPLETED{&G::processLevelCompletedStateIn, &G::processLevelCompletedState,
                                           &G::processLevelCompletedStateOut};
  static constexpr StateHandlers GAME_OVER{&G::processGameOverStateIn, &G::processGameOverState,
                                           &G::processGameOverStateOut};
  switch (state) {
  case BOARD_STATE_IDLE: return &IDLE;
  case BOARD_STATE_BLOCKS_FALLING: return &FALLING;
  case BOARD_STATE_REMOVING_BLOCK_GROUP: return &REMOVING;
  case BOARD_STATE_USING_ABILITY: return &ABILITY;
  case BOARD_STATE_NO_POSSIBLE_MOVES: return &NO_MOVES;
  case BOARD_STATE_EMPTY: return &EMPTY;
  case BOARD_STATE_LEVEL_SETUP: return &SETUP;
  case BOARD_STATE_NO_TIME: return &NO_TIME;
  case BOARD_STATE_GET_READY: return &GET_READY;
  case BOARD_STATE_LEVEL_COMPLETED: return &COMPLETED;
  case BOARD_STATE_GAME_OVER: return &GAME_OVER;
  default: return nullptr;
  }
}

void GameBoard::updateState(double elapsedMs) {
  if (clockRuns()) {
    // Cut toward zero every frame: the fraction of a millisecond is lost. A
    // frame time that is no number ends the clock rather than reach the cast.
    double left = double(time) - elapsedMs;
    // With 1000 ms left, a frame of 16.7 ms gives 983.3 and stores 983. The upper bound keeps a
    // negative frame time from pushing the value past what the cast can hold.
    time = !(left > 0) ? 0 : std::int32_t(std::min(left, double(std::numeric_limits<std::int32_t>::max())));
  }
  // The exit handler must run while boardState still names the old state. The request is cleared
  // after the entry handler, so a follow-up state has to be requested from the step, not from the
  // entry. Clearing action keeps a press made in the old state from also answering the new one.
  if (boardStateRequested >= 0) {
    processStateOut();
    boardState = boardStateRequested;
    processStateIn();
    boardStateRequested = BOARD_STATE_NONE;
    action = false;
  }
  // A state just entered takes its first step in the same update.
  if (const auto* handlers = handlersOf(boardState)) (this->*handlers->step)();
  cursorUpdated = false;
}

void GameBoard::processStateIn() {
  if (const auto* handlers = handlersOf(boardState)) (this->*handlers->in)();
}

void GameBoard::processStateOut() {
  if (const auto* handlers = handlersOf(boardState)) (this->*handlers->out)();
}

void GameBoard::pointAt(int row, int col) {
  // Every position outside the board becomes -1, -1, so moving about out there does not count as a
  // cursor change.
  if (!Board::isOnBoard(row, col)) row = col = -1;
  if (row == board.cursorRow() && col == board.cursorCol()) return;
  board.setCursor(row, col);
  cursorUpdated = true;
}

void GameBoard::press(int row, int col) {
  pointAt(row, col);
  // Even on an unchanged cell the selection is checked again before it acts.
  cursorUpdated = true;
  action = true;
}

// Only positive entries are still owed: reached colours stand at 0, and types that never get a
// target do not hold the level up.
bool GameBoard::targetsReached() const {
  return std::none_of(blocksTarget.begin(), blocksTarget.end(), [](std::int32_t t) { return t > 0; });
}

bool GameBoard::canAfford(int ability) const {
  return ability >= 0 && ability < ABILITIES_COUNT && coins >= ABILITIES_COST[std::size_t(ability)];
}

// Lowers the target without paying the colour bonus; groupRemoved does its own lowering because it
// does pay one.
void GameBoard::lowerTarget(int type, int count) {
  if (type < 0 || type >= BLOCK_TYPE_COUNT) return;
  auto& target = blocksTarget[std::size_t(type)];
  // An absent colour keeps its NO_TARGET.
  if (target > 0) target = std::max(target - count, 0);
}

int GameBoard::removeAllBlocksType(int type) {
  int removed = board.removeAllOfType(type);
  lowerTarget(type, removed);
  return removed;
}

// Ends because each move brings a block one column nearer the edge. The moves are returned in
// order, one column each, so a block that slides three columns appears three times.
std::vector<SidewaysMove> GameBoard::tiltBoardFully(int dir) {
  std::vector<SidewaysMove> moves;
  while (auto move = board.tiltBoard(dir)) moves.push_back(*move);
  return moves;
}

void GameBoard::groupRemoved(int count, int type) {
  // Whole threes multiply the count, so large groups pay disproportionately: 3 blocks give 3
  // units, 5 give 5, 6 give 12 and 9 give 27.
  int k = count / 3;
  // Tested before this group lowers its target, so the group that completes the last target is
  // still paid at the ordinary rate, plus the colour bonus below.
  if (targetsReached()) {
    addCoins(count * k * BONUS_COINS_COMBO_TARGET);
    addScore(count * k * BONUS_POINTS_COMBO_TARGET);
  } else {
    addScore(count * k * BONUS_POINTS_COMBO);
    addCoins(count * k * BONUS_COINS_COMBO);
  }
  if (type < 0 || type >= BLOCK_TYPE_COUNT) return;
  auto& target = blocksTarget[std::size_t(type)];
  // A colour already reached, or one without a target, stops here, so the colour bonus is paid
  // once per colour and level.
  if (target <= 0) return;
  target -= count;
  if (target <= 0) {
    addCoins(BONUS_COINS_COLOR);
    addScore(BONUS_POINTS_COLOR);
    target = 0;
  }
}

// The sum is formed in 64 bits so that it cannot wrap before the cap is applied.
void GameBoard::addScore(int amount) { score = std::int32_t(std::min<std::int64_t>(std::int64_t(score) + amount, SCORE_MAX)); }

void GameBoard::addCoins(int amount) { coins = std::int32_t(std::min<std::int64_t>(std::int64_t(coins) + amount, COINS_MAX)); }

void GameBoard::processIdleStateIn() {
  // Groups are renumbered first because the count of removable groups reads those numbers.
  board.computeBlockGroups();
  groupsAvailable = board.countGroupsAvailableForRemoval();
  canUseAbilities = abilitiesAvailable();
  boardEmpty = board.isEmpty();
  // The renumbering may have changed the group under a resting cursor, so the step must check the
  // selection again.
  cursorUpdated = true;
}

// Leaves a change that is already pending alone, and decides between completion and running out of
// time by the targets.
void GameBoard::requestEndOfClock() {
  if (time <= 0 && boardStateRequested < 0)
    requestState(targetsReached() ? BOARD_STATE_LEVEL_COMPLETED : BOARD_STATE_NO_TIME);
}

void GameBoard::processIdleState() {
  bool reached = targetsReached();
  requestEndOfClock();
  // The selection is brought up to date before the press is handled, so the press acts on the
  // group now under the cursor.
  if (cursorUpdated) {
    board.checkGroupUnderCursor();
    cursorUpdated = false;
  }
  if (action) {
    if (board.selectedGroup() >= 0) {
      groupSelected(-1);
      // The request carries no group number: processRemovingBlocksState reads
      // board.selectedGroup() again.
      requestState(BOARD_STATE_REMOVING_BLOCK_GROUP);
    }
    action = false;
  }
  // With no group left to remove, reached targets complete the level. Otherwise a usable ability
  // keeps the game idle, since it may open new moves, and without one the level is lost.
  if (groupsAvailable == 0) {
    if (reached)
      requestState(BOARD_STATE_LEVEL_COMPLETED);
    else if (!canUseAbilities)
      requestState(BOARD_STATE_NO_POSSIBLE_MOVES);
  }
  // Skipped while a change is pending, for the same reason as in saveGameIfQuiet. saveGame moves
  // the mark down, so this does not fire on every frame.
  if (boardStateRequested < 0 && time < nextSaveTime) saveGame();
}

void GameBoard::processIdleStateOut() { boardEmpty = board.isEmpty(); }

void GameBoard::processFallingBlocksStateIn() {
  // The whole fall happens on entry, one row per pass, with a move event for each row a block
  // drops.
  while (!board.makeBlocksFall()) {
  }
}

void GameBoard::processFallingBlocksState() { requestState(BOARD_STATE_IDLE); }

void GameBoard::processRemovingBlocksState() {
  int group = board.selectedGroup();
  int count = board.countBlocksInGroup(group);
  // The size is counted again, so a selection that no longer names a large enough group returns to
  // idle without pay.
  if (count >= MIN_BLOCKS_FOR_GROUP) {
    // Count and type are taken before the cells are emptied; afterwards the group could no longer
    // be found.
    groupRemoved(count, board.getBlockTypeForGroup(group));
    board.removeAllBlocksGroup(group);
    requestState(BOARD_STATE_BLOCKS_FALLING);
  } else {
    requestState(BOARD_STATE_IDLE);
  }
}

void GameBoard::processUsingAbilityState() { requestEndOfClock(); }

// updateState cleared action on entry, so leaving this screen takes a fresh press.
void GameBoard::processNoPossibleMovesState() {
  if (action) requestState(BOARD_STATE_GAME_OVER);
}

void GameBoard::processNoTimeState() {
  if (action) requestState(BOARD_STATE_GAME_OVER);
}

void GameBoard::processEmptyState() {
  if (action) requestState(BOARD_STATE_LEVEL_COMPLETED);
}

// levelShares may draw from the generator, so this has to precede insertLevelBlocks for a seed to
// give the same level again. Targets and fill both read the shares set here.
void GameBoard::setBlockProbabilities() {
  time = levelTimeMs(level);
  blocksProbability = levelShares(level, random);
  blocksProbability2 = cumulativeShares(blocksProbability);
}

void GameBoard::setBlockTargets() { blocksTarget = levelTargets(blocksProbability, level); }

void GameBoard::insertLevelBlocks() {
  auto grid = levelFill(blocksProbability, blocksProbability2, level, random);
  for (int row = 0; row < BOARD_ROWS; ++row)
    for (int col = 0; col < BOARD_COLS; ++col) {
      int type = grid[std::size_t(row)][std::size_t(col)];
      board.setBlockType(row, col, type);
      blockAdded(row, col, type);
    }
}

void GameBoard::processLevelSetupState() {
  // Level 0 starts a new game, so it is seeded before anything is drawn; later levels go on from
  // the same stream.
  if (level == 0) {
    // A platform-random seed from 0 to 2147483646.
    random.setSeed(std::int32_t(platformRandom_.next() * 2147483647.0));
  }
  setBlockProbabilities();
  setBlockTargets();
  if (level == 0) {
    score = 0;
    addScore(0);
    coins = 0;
    addCoins(0);
  }
  // Clears the old group numbers as well as the blocks; insertLevelBlocks writes types only.
  board.removeAllBlocks();
  insertLevelBlocks();
  requestState(BOARD_STATE_GET_READY);
}

// Runs once the level is complete, so the record holds the finished board and the generator as the
// fill left it. It also sets the autosave mark for the new level's clock.
void GameBoard::processLevelSetupStateOut() { saveGame(); }

void GameBoard::processGetReadyState() {
  // Play starts through the falling state so that loose blocks settle before idle numbers the
  // groups.
  if (action) requestState(BOARD_STATE_BLOCKS_FALLING);
}

void GameBoard::processLevelCompletedState() {
  if (action) {
    // Raised before the request because setup builds whatever level is current.
    ++level;
    requestState(BOARD_STATE_LEVEL_SETUP);
  }
}

} // namespace fallingblocks

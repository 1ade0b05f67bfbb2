/*
 * Plays a whole game without a screen by overriding the state hooks of GameBoard. ScriptedPlayer
 * waits a set number of idle frames, then presses a group or asks for an ability; it finishes
 * panels at once by setting action before it calls the base hook. autoplay runs updateState frame
 * by frame until the game-over hook fires or the frame limit is reached. On the way the hooks
 * count events in the result and fold them, in order, into a digest, so two runs can be compared
 * by one number.
 */
#include "autoplay.hpp"

#include "game_fixture.hpp"

namespace fallingblocks::testing {
namespace {

class Digest {
public:
  // Takes the value's eight bytes, lowest first, so -1 adds eight bytes of 0xFF. Each step builds
  // on the hash so far, which makes the order of the values count.
  void add(std::int64_t value) {
    for (int i = 0; i < 8; ++i) {
      hash_ ^= std::uint64_t(value >> (8 * i)) & 0xFF;
      hash_ *= 0x100000001B3ull;
    }
  }
  std::uint64_t value() const { return hash_; }

private:
  std::uint64_t hash_ = 0xCBF29CE484222325ull;
};

class ScriptedPlayer : public GameBoard {
public:
  ScriptedPlayer(GameBoardPorts ports, const AutoplayScript& script, AutoplayResult& result)
      : GameBoard(ports), script_(script), result_(result) {}

  bool finished() const { return result_.gameOver; }
  std::uint64_t digest() const { return digest_.value(); }
  void foldBoard() {
    for (const auto& row : board.cells())
      for (auto cell : row) digest_.add(cell);
  }

protected:
  void groupRemoved(int count, int type) override {
    GameBoard::groupRemoved(count, type);
    ++result_.groupsRemoved;
    // Count and type share one number: 5 rocks of type 3 give 83.
    digest_.add(count * 16 + type);
    digest_.add(time);
  }

  void processIdleState() override {
    // The count stands still while a state change is pending. With thinkFrames at 20 the twentieth
    // idle frame moves, and the count restarts even if no move was found.
    if (boardStateRequested < 0 && ++thought_ >= script_.thinkFrames) {
      thought_ = 0;
      move();
    }
    GameBoard::processIdleState();
  }

  void processUsingAbilityState() override {
    // Runs before the base hook, which then finds the board changed and the next state requested.
    useAbility();
    GameBoard::processUsingAbilityState();
  }

  void processGetReadyState() override {
    action = true; // the get-ready panel is done
    GameBoard::processGetReadyState();
  }

  void processLevelCompletedStateIn() override {
    // The tally: coins for the whole seconds left, then each hole turns grey for points.
    LevelBonus bonus = levelCompletionBonus(time, boardEmpty);
    // The bonus is already fixed, so lowering time does not change it: 12 seconds pay 12 times
    // coinsPerSecond and take 12000 off time. With no seconds the holes stay empty.
    addCoins(bonus.seconds * bonus.coinsPerSecond);
    time -= bonus.seconds * 1000;
    if (bonus.seconds > 0)
      for (int row = 0; row < BOARD_ROWS; ++row)
        for (int col = 0; col < BOARD_COLS; ++col)
          if (board.getBlockType(row, col) == BLOCK_TYPE_EMPTY) {
            board.setBlockType(row, col, BLOCK_TYPE_GREY);
            addScore(bonus.pointsPerEmptyCell);
          }
    ++result_.levelsCompleted;
    digest_.add(level);
    digest_.add(score);
    digest_.add(coins);
  }

  void processLevelCompletedState() override {
    action = true; // the panel and the sweep are done
    GameBoard::processLevelCompletedState();
  }

  void processNoTimeState() override { lose(BOARD_STATE_NO_TIME, [this] { GameBoard::processNoTimeState(); }); }
  void processNoPossibleMovesState() override {
    lose(BOARD_STATE_NO_POSSIBLE_MOVES, [this] { GameBoard::processNoPossibleMovesState(); });
  }

  void processGameOverState() override { result_.gameOver = true; }

private:
  template <class Base> void lose(int state, Base base) {
    result_.lostIn = state;
    action = true; // the game-over panel is done
    base();
  }

  // Presses the largest removable group of a colour still wanted, else the
  // largest of any colour; with none, buys the dearest ability it can.
  void move() {
    int best = -1, bestValue = 0;
    for (int group = 1; group < board.groupCount(); ++group) {
      int count = board.countBlocksInGroup(group);
      if (count < MIN_BLOCKS_FOR_GROUP) continue;
      bool wanted = blocksTarget[std::size_t(board.getBlockTypeForGroup(group))] > 0;
      // The 1000 outranks size: a wanted group of 3 scores 1003, an unwanted one of 40 scores 40.
      // On a tie the lowest id stays.
      int value = count + (wanted ? 1000 : 0);
      if (value > bestValue) best = group, bestValue = value;
    }
    if (best > 0) {
      auto [row, col] = firstCellOf(best);
      press(row, col);
      return;
    }
    for (int ability : {ABILITY_SHUFFLE_BOARD, ABILITY_TILT_BOARD, ABILITY_REMOVE_BLOCK}) {
      if (!canAfford(ability)) continue;
      // Just noted here; useAbility reads it once the state is entered.
      selectedAbility = ability;
      requestState(BOARD_STATE_USING_ABILITY);
      return;
    }
  }

  std::pair<int, int> firstCellOf(int group) const {
    for (int row = 0; row < BOARD_ROWS; ++row)
      for (int col = 0; col < BOARD_COLS; ++col)
        if (board.getBlockGroup(row, col) == group) return {row, col};
    return {-1, -1};
  }

  void useAbility() {
    switch (selectedAbility) {
    case ABILITY_SHUFFLE_BOARD: board.shuffleBoard(random); break;
    case ABILITY_TILT_BOARD:
      // Flipped before use, so the first tilt goes to -1 and later ones alternate.
      tiltDir_ = -tiltDir_;
      tiltBoardFully(tiltDir_);
      break;
    case ABILITY_REMOVE_BLOCK: {
      auto [row, col] = wantedRock();
      // The type has to be read before the removal leaves a hole there.
      lowerTarget(board.getBlockType(row, col), 1);
      board.removeBlockAt(row, col);
      break;
    }
    default: return;
    }
    chargeAbility(selectedAbility);
    ++result_.abilitiesUsed;
    digest_.add(100 + selectedAbility);
    requestState(BOARD_STATE_BLOCKS_FALLING);
  }

  // The lowest rock of a colour still wanted, else the lowest rock.
  std::pair<int, int> wantedRock() const {
    // Remembers the first rock met, the leftmost one in the lowest row that has rocks.
    std::pair<int, int> any{-1, -1};
    for (int row = BOARD_ROWS - 1; row >= 0; --row)
      for (int col = 0; col < BOARD_COLS; ++col) {
        int type = board.getBlockType(row, col);
        if (type == BLOCK_TYPE_EMPTY) continue;
        if (blocksTarget[std::size_t(type)] > 0) return {row, col};
        if (any.first < 0) any = {row, col};
      }
    return any;
  }

  const AutoplayScript& script_;
  AutoplayResult& result_;
  Digest digest_;
  int thought_ = 0;
  int tiltDir_ = 1;
};

} // namespace

AutoplayResult autoplay(const AutoplayScript& script) {
  AutoplayResult result;
  RandomMT random;
  FixedSource platform;
  platform.value = platformValueForSeed(script.seed);
  MemorySlot slot;
  ScriptedPlayer player({random, platform, slot}, script, result);
  player.setLevel(0);
  // If maxFrames ends the loop, gameOver is still false.
  while (!player.finished() && result.frames < script.maxFrames) {
    player.updateState(script.frameMs);
    ++result.frames;
  }
  // Comes after the last frame, so the digest ends with the final board.
  player.foldBoard();
  result.playedMs = double(result.frames) * script.frameMs;
  result.score = player.getScore();
  result.coins = player.getCoins();
  result.recordLeft = slot.record.has_value();
  result.digest = player.digest();
  return result;
}

} // namespace fallingblocks::testing

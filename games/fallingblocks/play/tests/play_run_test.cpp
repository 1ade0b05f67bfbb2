// Whole runs of the play screen on fixed steps: a seeded first level played
// by clicks on groups to its tally and the next level, each ability used
// once on that board, and a game played until the time runs out.
#include "play_fixture.hpp"

namespace fallingblocks::test {
namespace {

// Helpers for playing without a script: largestGroup() picks a move, settle() runs the board until
// the move is over, and expectSpritesMatchTheBoard() compares the picture with the rules' board.
class PlayRun : public PlayScreenTest {
protected:
  // A cell of the largest group on the board, or none.
  std::optional<std::pair<int, int>> largestGroup() const {
    const Board& board = play->getBoard();
    std::optional<std::pair<int, int>> best;
    // Starting one below the minimum lets the smallest legal group win. The strict comparison
    // below keeps the first group found on a tie, so a seeded run makes the same moves each time.
    int bestSize = MIN_BLOCKS_FOR_GROUP - 1;
    for (int row = 0; row < BOARD_ROWS; ++row)
      for (int col = 0; col < BOARD_COLS; ++col) {
        if (!isColour(board.getBlockType(row, col))) continue;
        int size = board.countBlocksInGroup(board.getBlockGroup(row, col));
        if (size > bestSize) {
          bestSize = size;
          best = {row, col};
        }
      }
    return best;
  }
  // Frames until the board rests in IDLE or leaves play.
  void settle() {
    for (int n = 0; n < 400; ++n) {
      // A frame runs before the first look at the state, as the board still says IDLE right after
      // a click.
      frame();
      // With a request pending, the current state is about to be left, so IDLE does not yet mean
      // rest.
      if (play->getRequestedState() >= 0) continue;
      int state = play->getState();
      if (state == BOARD_STATE_IDLE || !play->isPlaying()) return;
    }
    // FAIL returns from this helper alone; the calling test goes on and meets its own checks.
    FAIL() << "the board did not settle";
  }
  bool anyRockMoving() const {
    for (const auto& child : play->activeBlocks().children()) {
      // The cast relies on activeBlocks() holding nothing but BlockSprite children.
      auto& rock = static_cast<const BlockSprite&>(*child);
      if (rock.x != rock.targetX() || rock.y != rock.targetY()) return true;
    }
    return false;
  }
  // Every sprite stands on the cell of its rock, and every rock has one.
  void expectSpritesMatchTheBoard() const {
    int rocks = 0;
    for (int row = 0; row < BOARD_ROWS; ++row)
      for (int col = 0; col < BOARD_COLS; ++col) {
        if (play->getBoard().getBlockType(row, col) == BLOCK_TYPE_EMPTY) continue;
        ++rocks;
        auto* sprite = play->findBlockSprite(row, col);
        ASSERT_NE(sprite, nullptr) << row << "," << col;
        EXPECT_EQ(sprite->x, col * 40.0) << row << "," << col;
        EXPECT_EQ(sprite->y, row * 40.0) << row << "," << col;
      }
    // The loop finds rocks without a sprite; comparing the totals also catches sprites left behind
    // without a rock.
    EXPECT_EQ(int(play->activeBlocks().numChildren()), rocks);
  }
};

TEST_F(PlayRun, TheFirstLevelIsPlayedByClicksOnGroupsToItsTallyAndTheNextLevel) {
  // A fixed platform value gives the same board on each run. It is set before the screen is made
  // and the level begins.
  platform.value = testing::platformValueForSeed(2024);
  make();
  play->setLevel(0);
  runUntil(BOARD_STATE_IDLE);
  int removals = 0;
  while (play->getState() == BOARD_STATE_IDLE && removals < 400) {
    auto cell = largestGroup();
    ASSERT_TRUE(cell) << "the idle rules would have ended a board without groups";
    int score = play->getScore();
    click(cellCentre(cell->first, cell->second));
    settle();
    ASSERT_GT(play->getScore(), score) << "removal " << removals << " at " << cell->first << "," << cell->second;
    ++removals;
    // settle() also returns when play has ended, where the board need not be at rest, so sprites
    // are compared in IDLE alone.
    if (play->getState() == BOARD_STATE_IDLE) expectSpritesMatchTheBoard();
  }
  ASSERT_EQ(play->getState(), BOARD_STATE_LEVEL_COMPLETED) << "after " << removals << " removals";
  EXPECT_TRUE(play->getBoard().countBlocksType(BLOCK_TYPE_EMPTY) > 0);
  // The button may not exist until the tally is done, hence the null test before visible.
  for (int n = 0; n < 600 && !(play->levelCompletedPanel().continueButton() &&
                                play->levelCompletedPanel().continueButton()->visible);
       ++n)
    frame();
  ASSERT_TRUE(play->levelCompletedPanel().continueButton()->visible);
  // A bonus of 42300 ms, for example, must leave 300 on the clock.
  EXPECT_EQ(play->getTime(), play->bonusTimeMs() % 1000) << "every whole second became coins";
  click(*play->levelCompletedPanel().continueButton());
  runUntil(BOARD_STATE_GET_READY);
  EXPECT_EQ(play->getLevel(), 1);
  EXPECT_TRUE(slot.record) << "a new level is saved";
  runUntil(BOARD_STATE_IDLE);
  expectSpritesMatchTheBoard();
}

TEST_F(PlayRun, EachAbilityUsedOnceOnASeededBoardLeavesSpritesOnTheirRocksAndIsPaid) {
  platform.value = testing::platformValueForSeed(77);
  make();
  play->setLevel(0);
  runUntil(BOARD_STATE_IDLE);
  // The seeded board is saved with 2000 coins and loaded again. The five uses cost 60, 120, 140,
  // 150 and 400, together 870, so no icon is closed for lack of coins.
  SavedGame game{0, 2000, 100000, 0, play->getBoard().cells(), play->getTargets(), random.getData()};
  writeSavedGame(slot, game);
  make();
  ASSERT_TRUE(play->loadGame());
  runUntil(BOARD_STATE_IDLE);
  int coins = play->getCoins();
  const struct {
    int ability;
    std::vector<qf::Point> presses;
  } uses[] = {
      {ABILITY_REMOVE_BLOCK, {cellCentre(10, 5)}},
      {ABILITY_SWAP_TWO_BLOCKS, {cellCentre(10, 0), cellCentre(9, 0)}},
      {ABILITY_SLIDE_LINE, {cellCentre(10, 8)}},
      {ABILITY_TILT_BOARD, {}},
      {ABILITY_SHUFFLE_BOARD, {cellCentre(5, 5)}},
  };
  for (const auto& use : uses) {
    ASSERT_EQ(play->getState(), BOARD_STATE_IDLE);
    chooseAbility(use.ability);
    frame();
    frame();
    ASSERT_EQ(play->getState(), BOARD_STATE_USING_ABILITY) << use.ability;
    for (const auto& at : use.presses) click(at);
    if (use.ability == ABILITY_SLIDE_LINE) {
      frame();
      click(play->arrow(0));
    }
    // The magnets need time to slide in before one can be pressed; tilting takes no press on the
    // board.
    if (use.ability == ABILITY_TILT_BOARD) {
      for (int i = 0; i < 20; ++i) frame();
      click(play->magnet(1));
    }
    settle();
    // The board can be back in IDLE while sprites are still on their way, so they get up to 30
    // more frames to arrive.
    for (int i = 0; i < 30 && anyRockMoving(); ++i) frame();
    // The expected sum is kept apart from the game's own, so a wrong or double charge shows at the
    // ability that made it.
    coins -= ABILITIES_COST[std::size_t(use.ability)];
    EXPECT_EQ(play->getCoins(), coins) << use.ability;
    // An ability can end the level or the game, and then the next one could not be started.
    if (play->getState() != BOARD_STATE_IDLE) break;
    expectSpritesMatchTheBoard();
  }
}

TEST_F(PlayRun, AGameLeftToItsClockEndsInTheTimeOverPanelThenTheAdThenTheEnd) {
  platform.value = testing::platformValueForSeed(5);
  make();
  play->setLevel(0);
  // The default limit of 2000 frames is too short for 150 seconds, which are 4500 frames at 30 a
  // second.
  int frames = runUntil(BOARD_STATE_NO_TIME, 6000);
  // 150 seconds at 30 frames a second, less the fraction of a millisecond
  // the clock drops every frame, plus the frames of the level's intro.
  EXPECT_GT(frames, 4400);
  EXPECT_LT(frames, 4550);
  EXPECT_EQ(play->clock().field().text(), "0:00");
  EXPECT_EQ(host.played(PlayHost::FX_TIME), 11) << "one tick for each of the last ten seconds and 0";
  for (int i = 0; i < 40; ++i) frame();
  // Clearing the log here lets the comparison below prove that the press causes these two calls,
  // in this order, and no others.
  host.log.clear();
  click(*play->gameOverPanel().okButton());
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_EQ(host.log, (std::vector<std::string>{"ad", "end"}));
  EXPECT_FALSE(play->isPlaying());
}

} // namespace
} // namespace fallingblocks::test

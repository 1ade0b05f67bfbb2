// The state machine: its transitions, the clock, the awards and caps, and
// when it saves.
#include "game_fixture.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <utility>

namespace fallingblocks {
namespace {

using testing::cellsFrom;
using testing::platformValueForSeed;
using testing::RulesFixture;
using testing::rowsOf;
using testing::targetsOf;

// Boards for the idle rules: one with a removable group of colour 1, one
// with none.
const std::vector<std::string> WITH_GROUP = {"111.2..................."};
// The longest run here is a pair and the grey rock stands alone, while a press removes a group
// from three rocks up.
const std::vector<std::string> WITHOUT_GROUP = {"11.22.g................."};

struct IdleCase {
  const char* name;
  std::vector<std::string> rows;
  std::array<int, 6> targets;
  int coins, timeMs;
  int requested;
};

class IdleRules : public ::testing::TestWithParam<IdleCase> {};

// idleOn ends with one updateState(0), which both enters IDLE and applies its rules. A rule only
// requests the next state and the switch waits for the following update, so the state must still
// read IDLE while the request is already set.
TEST_P(IdleRules, RequestsTheEndOfTheLevelOrWaits) {
  RulesFixture f;
  const auto& c = GetParam();
  f.rules.idleOn(c.rows, targetsOf(c.targets), c.coins, c.timeMs);
  EXPECT_EQ(f.rules.getState(), BOARD_STATE_IDLE);
  EXPECT_EQ(f.rules.getRequestedState(), c.requested);
}

// Colour 1 still needs 5 rocks; -1 marks a colour without a target. In MET below, the zeros and
// the absent targets both count as met.
constexpr std::array<int, 6> OPEN = {5, -1, -1, -1, -1, -1};
constexpr std::array<int, 6> MET = {0, 0, -1, -1, -1, -1};

// The last two rows pin the price limit: 60 coins still pay for an ability and keep the game
// going, 59 do not, and with no group left the level is lost.
INSTANTIATE_TEST_SUITE_P(
    Table, IdleRules,
    ::testing::Values(
        // No removable group takes precedence over the clock for a lost game.
        IdleCase{"ClockOutNoMoveNoCoins", WITHOUT_GROUP, OPEN, 0, 0, BOARD_STATE_NO_POSSIBLE_MOVES},
        IdleCase{"ClockOutNoMoveButCoins", WITHOUT_GROUP, OPEN, 60, 0, BOARD_STATE_NO_TIME},
        IdleCase{"ClockOutWithGroups", WITH_GROUP, OPEN, 0, 0, BOARD_STATE_NO_TIME},
        IdleCase{"ClockOutTargetsMet", WITH_GROUP, MET, 0, 0, BOARD_STATE_LEVEL_COMPLETED},
        IdleCase{"NoGroupLeftTargetsMet", WITHOUT_GROUP, MET, 0, 5000, BOARD_STATE_LEVEL_COMPLETED},
        IdleCase{"TargetsMetGroupsLeftPlaysOn", WITH_GROUP, MET, 0, 5000, BOARD_STATE_NONE},
        IdleCase{"NoGroupCoinsForAnAbility", WITHOUT_GROUP, OPEN, 60, 5000, BOARD_STATE_NONE},
        IdleCase{"NoGroupTooFewCoins", WITHOUT_GROUP, OPEN, 59, 5000, BOARD_STATE_NO_POSSIBLE_MOVES}),
    [](const auto& info) { return std::string(info.param.name); });

// Each frame takes one step: the first turns the press into a request, the second enters the
// removal and clears the three 1s, the third lets the 2 drop, and the fourth returns to IDLE.
TEST(GameBoard, ARemovalRunsThroughRemovingAndFallingBackToIdle) {
  RulesFixture f;
  f.rules.idleOn(testing::bottomRows({"2.......................", "111.3..................."}),
                 targetsOf({10, 5, -1, -1, -1, -1}), 0, 9000);
  f.rules.press(10, 1);
  std::vector<int> states;
  for (int frame = 0; frame < 4; ++frame) {
    f.rules.updateState(10);
    states.push_back(f.rules.getState());
  }
  EXPECT_EQ(states, (std::vector<int>{BOARD_STATE_IDLE, BOARD_STATE_REMOVING_BLOCK_GROUP, BOARD_STATE_BLOCKS_FALLING,
                                      BOARD_STATE_IDLE}));
  EXPECT_EQ(rowsOf(f.rules.board)[10], "2...3...................") << "the colour-2 rock fell into the gap";
  // Three rocks pay 10 points and 1 coin each, and the target of colour 1 goes from 10 to 7.
  EXPECT_EQ(f.rules.getScore(), 30);
  EXPECT_EQ(f.rules.getCoins(), 3);
  EXPECT_EQ(f.rules.getTargets()[1], 7);
  EXPECT_EQ(f.rules.getTime(), 9000 - 40) << "the clock ran in every one of those states";
  // Entering IDLE with the pointer off the board selects none; the press
  // selects the group of 1s (the lone 2 above it was numbered first); the
  // selection is dropped before the removal is paid, and entering IDLE again
  // finds the pointer over a hole.
  EXPECT_EQ(f.rules.calls, (std::vector<std::string>{"selected -1", "selected 2", "selected -1", "score 30", "coins 3",
                                                     "selected -1"}));
}

TEST(GameBoard, APressActsOnThePressedCellNotTheLastPointerCell) {
  RulesFixture f;
  f.rules.idleOn({"111.222................."}, targetsOf({9, 9, -1, -1, -1, -1}), 0, 9000);
  f.rules.pointAt(0, 0);
  f.rules.updateState(10);
  EXPECT_EQ(f.rules.board.selectedGroup(), 1);
  f.rules.press(0, 5);
  f.rules.updateState(10);
  // This update runs the removal; falling is a later state, so the remaining 1s are still in the
  // top row.
  f.rules.updateState(10);
  EXPECT_EQ(rowsOf(f.rules.board)[0], "111.....................");
}

// The 10 ms frame empties the clock in the same update that takes the press. With unmet targets
// the idle rules would otherwise ask for NO_TIME, so the press has to be settled before the clock
// is judged.
TEST(GameBoard, AConfirmedGroupWinsOverTheClockRunningOut) {
  RulesFixture f;
  f.rules.idleOn(WITH_GROUP, targetsOf(OPEN), 0, 10);
  f.rules.press(0, 0);
  f.rules.updateState(10);
  EXPECT_EQ(f.rules.getTime(), 0);
  EXPECT_EQ(f.rules.getRequestedState(), BOARD_STATE_REMOVING_BLOCK_GROUP);
}

// The pointer is placed before IDLE is entered and does not move afterwards, so the selection has
// to come from the entry itself.
TEST(GameBoard, EnteringIdleSelectsTheGroupUnderARestingPointer) {
  RulesFixture f;
  f.rules.pointAt(0, 1);
  f.rules.idleOn(WITH_GROUP, targetsOf(OPEN), 0, 9000);
  EXPECT_EQ(f.rules.board.selectedGroup(), 1);
}

// The group at columns 3 to 5 and the 100 coins keep the idle rules from ending the level, so a
// request could come only from the press.
TEST(GameBoard, PairsAndHolesAreNotRemovedByAPress) {
  RulesFixture f;
  f.rules.idleOn({"11.111.................."}, targetsOf(OPEN), 100, 9000);
  for (int col : {0, 2}) {
    f.rules.press(0, col);
    f.rules.updateState(10);
    EXPECT_EQ(f.rules.getRequestedState(), BOARD_STATE_NONE) << "column " << col;
    EXPECT_FALSE(f.rules.action) << "the press is used up";
  }
}

TEST(GameBoard, TheClockRunsOnlyWhilePlayingAndLosesFractions) {
  struct Case {
    int state;
    bool runs;
  };
  for (auto c : std::vector<Case>{{BOARD_STATE_IDLE, true},
                                  {BOARD_STATE_BLOCKS_FALLING, true},
                                  {BOARD_STATE_USING_ABILITY, true},
                                  {BOARD_STATE_GET_READY, false},
                                  {BOARD_STATE_LEVEL_COMPLETED, false},
                                  {BOARD_STATE_NO_TIME, false},
                                  {BOARD_STATE_NO_POSSIBLE_MOVES, false},
                                  {BOARD_STATE_GAME_OVER, false}}) {
    RulesFixture f;
    f.rules.idleOn(WITH_GROUP, targetsOf(MET), 0, 1000);
    f.rules.requestState(c.state);
    f.rules.updateState(0); // enters the state
    // Entering a state may itself raise a request; clearing it keeps the next update in the state
    // under test instead of moving on.
    f.rules.requestState(BOARD_STATE_NONE);
    f.rules.updateState(33.4);
    // 1000 - 33.4 is 966.6, and the clock keeps whole milliseconds, so 966 is left.
    EXPECT_EQ(f.rules.getTime(), c.runs ? 966 : 1000) << "state " << c.state;
  }
  // Frame times the clock cannot count: it stops at 0, or at the top of its range.
  for (auto [elapsed, left] : std::vector<std::pair<double, int>>{
           {std::numeric_limits<double>::quiet_NaN(), 0}, {-1e300, std::numeric_limits<std::int32_t>::max()}}) {
    RulesFixture f;
    f.rules.idleOn(WITH_GROUP, targetsOf(MET), 0, 1000);
    f.rules.updateState(elapsed);
    // In C++ converting NaN or a double outside the int range to int is undefined, so these
    // results depend on the value being bounded before it is narrowed.
    EXPECT_EQ(f.rules.getTime(), left) << elapsed;
  }
  RulesFixture f;
  f.rules.idleOn(WITH_GROUP, targetsOf(MET), 0, 20);
  f.rules.updateState(33.4);
  EXPECT_EQ(f.rules.getTime(), 0) << "never below 0";
}

TEST(GameBoard, TheEndStatesWaitForTheirPanels) {
  struct Case {
    int state, next;
  };
  for (auto c : std::vector<Case>{{BOARD_STATE_GET_READY, BOARD_STATE_BLOCKS_FALLING},
                                  {BOARD_STATE_NO_TIME, BOARD_STATE_GAME_OVER},
                                  {BOARD_STATE_NO_POSSIBLE_MOVES, BOARD_STATE_GAME_OVER},
                                  {BOARD_STATE_EMPTY, BOARD_STATE_LEVEL_COMPLETED},
                                  {BOARD_STATE_LEVEL_COMPLETED, BOARD_STATE_LEVEL_SETUP}}) {
    RulesFixture f;
    f.rules.requestState(c.state);
    f.rules.updateState(0);
    // The first update enters the state and this one runs it with its panel still open, so the
    // wait is more than a delay of one frame.
    f.rules.updateState(0);
    EXPECT_EQ(f.rules.getRequestedState(), BOARD_STATE_NONE) << "state " << c.state << " waits";
    f.rules.action = true;
    f.rules.updateState(0);
    EXPECT_EQ(f.rules.getRequestedState(), c.next) << "state " << c.state;
  }
}

TEST(GameBoard, ACompletedLevelSetsUpTheNext) {
  RulesFixture f;
  f.rules.requestState(BOARD_STATE_LEVEL_COMPLETED);
  f.rules.updateState(0);
  f.rules.action = true;
  f.rules.updateState(0); // level 1 requested
  f.rules.updateState(0); // set up
  EXPECT_EQ(f.rules.getLevel(), 1);
  EXPECT_EQ(f.rules.getTime(), 150000);
  EXPECT_EQ(f.rules.getTargets(), targetsOf({35, 62, 44, 35, -1, -1}));
  EXPECT_EQ(f.rules.board.countBlocksType(BLOCK_TYPE_EMPTY), 0);
}

// setLevel fills the board and resets score and coins at once, but leaves the saving to the
// transition out of LEVEL_SETUP. That is why no write is counted until the next update.
TEST(GameBoard, ANewGameSeedsFromThePlatformAndSavesWhenSetUpEnds) {
  RulesFixture f;
  // The value is 1.5 / 2147483647, the middle of the interval for seed 1, so rounding cannot tip
  // it into a neighbouring seed.
  f.platform.value = platformValueForSeed(1);
  f.rules.score = 500;
  f.rules.coins = 70;
  f.rules.setLevel(0);
  EXPECT_EQ(f.rules.getState(), BOARD_STATE_LEVEL_SETUP);
  EXPECT_EQ(f.rules.getRequestedState(), BOARD_STATE_GET_READY);
  // The seeded fill of level 0 in the level rules tests expects this same row; a change in the
  // number or order of the draws breaks both.
  EXPECT_EQ(rowsOf(f.rules.board)[0], "221111131313123313111333") << "the board of seed 1";
  EXPECT_EQ(f.rules.getScore(), 0);
  EXPECT_EQ(f.rules.getCoins(), 0);
  EXPECT_EQ(f.rules.getTargets(), targetsOf({88, 52, 35, -1, -1, -1}));
  EXPECT_EQ(f.slot.writes, 0);

  f.rules.updateState(0);
  EXPECT_EQ(f.rules.getState(), BOARD_STATE_GET_READY);
  EXPECT_EQ(f.slot.writes, 1);
  EXPECT_EQ(f.rules.calls.back(), "setup out");
  // The clock starts at 150000 ms, and the first autosave mark lies 20000 below it.
  EXPECT_EQ(f.rules.nextSaveTime, 130000);
}

TEST(GameBoard, IdleSavesOnceTheClockHasRunTwentySeconds) {
  RulesFixture f;
  f.platform.value = platformValueForSeed(1);
  f.rules.setLevel(0);
  f.rules.updateState(0);
  f.rules.action = true;
  // The first update requests the fall, the second falls and the third enters IDLE, with 0 ms each
  // so that the clock still reads 150000.
  for (int frame = 0; frame < 3; ++frame) f.rules.updateState(0); // falling, then idle
  ASSERT_EQ(f.rules.getState(), BOARD_STATE_IDLE);
  std::vector<int> savedAt;
  int writes = f.slot.writes;
  while (f.rules.getTime() > 80000) {
    f.rules.updateState(1000);
    ASSERT_EQ(f.rules.getRequestedState(), BOARD_STATE_NONE);
    if (f.slot.writes != writes) savedAt.push_back(f.rules.getTime()), writes = f.slot.writes;
  }
  // A save needs the clock below the mark, not on it: 130000 passes, 129000 saves and moves the
  // mark to 109000. That value passes too, so the next saves come at 108000 and, with the mark at
  // 88000, at 87000.
  EXPECT_EQ(savedAt, (std::vector<int>{129000, 108000, 87000}));
}

TEST(GameBoard, AutosaveWaitsWhileATransitionIsPending) {
  for (bool pressed : {false, true}) {
    RulesFixture f;
    f.rules.idleOn(WITH_GROUP, targetsOf(OPEN), 100, 9000);
    // Set after idleOn, so that the save falls in the frame under test; the clock of 9000 is
    // already below this mark.
    f.rules.nextSaveTime = 10000; // due
    if (pressed) f.rules.press(0, 0);
    f.rules.updateState(10);
    EXPECT_EQ(f.slot.writes, pressed ? 0 : 1) << (pressed ? "a removal is pending" : "a quiet frame");
  }
}

TEST(GameBoard, SavingWhenEndingFromThePauseMenuNeedsAQuietBoard) {
  RulesFixture f;
  // Once the three 1s are gone a lone 2 is left. The 100 coins then keep IDLE from asking for
  // NO_POSSIBLE_MOVES, which would leave a request pending at the final save.
  f.rules.idleOn(WITH_GROUP, targetsOf(OPEN), 100, 9000);
  f.rules.press(0, 0);
  f.rules.updateState(0);
  EXPECT_FALSE(f.rules.saveGameIfQuiet()) << "a removal is pending";
  f.rules.updateState(0);
  EXPECT_FALSE(f.rules.saveGameIfQuiet()) << "rocks are being removed";
  EXPECT_EQ(f.slot.writes, 0);
  f.rules.updateState(0);
  f.rules.updateState(0);
  ASSERT_EQ(f.rules.getState(), BOARD_STATE_IDLE);
  EXPECT_TRUE(f.rules.saveGameIfQuiet());
  EXPECT_EQ(f.slot.writes, 1);
}

TEST(GameBoard, UsingAnAbilityEndsTheLevelWhenTheClockRunsOut) {
  for (bool met : {false, true}) {
    RulesFixture f;
    f.rules.idleOn(WITH_GROUP, targetsOf(met ? MET : OPEN), 200, 10);
    f.rules.requestState(BOARD_STATE_USING_ABILITY);
    // This update only enters the state, with 10 ms still on the clock; the next one spends them,
    // and the targets decide how the level ends.
    f.rules.updateState(0);
    EXPECT_EQ(f.rules.getRequestedState(), BOARD_STATE_NONE);
    f.rules.updateState(10);
    EXPECT_EQ(f.rules.getRequestedState(), met ? BOARD_STATE_LEVEL_COMPLETED : BOARD_STATE_NO_TIME);
  }
}

struct AwardCase {
  const char* name;
  std::array<int, 6> targets;
  int count, type;
  std::vector<std::string> calls;
  int target; // of the removed type, after
};

class GroupAwards : public ::testing::TestWithParam<AwardCase> {};

TEST_P(GroupAwards, PayTheRateAndTheColourReward) {
  RulesFixture f;
  const auto& c = GetParam();
  f.rules.blocksTarget = targetsOf(c.targets);
  f.rules.groupRemoved(c.count, c.type);
  EXPECT_EQ(f.rules.calls, c.calls);
  EXPECT_EQ(f.rules.blocksTarget[std::size_t(c.type)], c.target);
}

// A group pays count * (count / 3) coins, counting whole triples, and ten times that in points: 7
// rocks make 2 triples, so 14 coins and 140 points; 12 make 4, so 48 and 480. If the targets were
// all met before the removal, both are doubled. Bringing a target down to 0 adds 50 coins and 1000
// points once, so AllMetPaysDouble, whose target was already 0, lacks them.
INSTANTIATE_TEST_SUITE_P(
    Table, GroupAwards,
    ::testing::Values(
        AwardCase{"Three", {9, 9, -1, -1, -1, -1}, 3, 1, {"score 30", "coins 3"}, 6},
        AwardCase{"FiveIsOneTriple", {9, 9, -1, -1, -1, -1}, 5, 1, {"score 50", "coins 5"}, 4},
        AwardCase{"Seven", {9, 9, -1, -1, -1, -1}, 7, 2, {"score 140", "coins 14"}, 2},
        AwardCase{"Twelve", {20, 9, -1, -1, -1, -1}, 12, 1, {"score 480", "coins 48"}, 8},
        AwardCase{"CompletesOneColour", {9, 5, -1, -1, -1, -1}, 5, 2,
                  {"score 50", "coins 5", "coins 50", "score 1000"}, 0},
        // The removal that meets the last target is still paid at the low rate.
        AwardCase{"MeetsTheLastTarget", {0, 2, -1, -1, -1, -1}, 3, 2,
                  {"score 30", "coins 3", "coins 50", "score 1000"}, 0},
        AwardCase{"AllMetPaysDouble", {0, 0, -1, -1, -1, -1}, 3, 2, {"coins 6", "score 60"}, 0},
        AwardCase{"NoTargetStaysAbsent", {4, 0, -1, -1, -1, -1}, 3, 3, {"score 30", "coins 3"}, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GameBoard, ScoreAndCoinsAreCapped) {
  RulesFixture f;
  // These are 19 coins and 9 points short of the caps, so a group of thirty passes both.
  f.rules.coins = 999980;
  f.rules.score = 9999990;
  f.rules.blocksTarget = targetsOf({0, 0, 0, 0, 0, 0});
  f.rules.groupRemoved(30, 1);
  EXPECT_EQ(f.rules.getCoins(), 999999);
  EXPECT_EQ(f.rules.getScore(), 9999999);
}

TEST(GameBoard, AbilitiesChargeTheirPriceAndLowerTargetsNeverBelowZeroNorAnAbsentOne) {
  RulesFixture f;
  f.rules.idleOn({"1111111111111111111111111111111111111111", "111111g"}, targetsOf({10, -1, -1, -1, -1, -1}), 1000,
                 9000);
  EXPECT_TRUE(f.rules.canAfford(ABILITY_REMOVE_ALL_BLOCKS_FROM_COLOR));
  EXPECT_EQ(f.rules.removeAllBlocksType(1), 30);
  EXPECT_EQ(f.rules.getTargets()[1], 0);
  EXPECT_EQ(f.rules.removeAllBlocksType(BLOCK_TYPE_GREY), 1);
  // Grey's entry starts at 0, and clearing a grey rock must not take it to -1, which would read as
  // NO_TARGET.
  EXPECT_EQ(f.rules.getTargets()[BLOCK_TYPE_GREY], 0);
  EXPECT_EQ(f.rules.removeAllBlocksType(2), 0);
  // An absent target must stay absent: raised to 0 by the lower bound, it would turn into a met
  // one.
  f.rules.lowerTarget(3, 1);
  EXPECT_EQ(f.rules.getTargets()[2], NO_TARGET);
  EXPECT_EQ(f.rules.getTargets()[3], NO_TARGET);
  f.rules.chargeAbility(ABILITY_REMOVE_ALL_BLOCKS_FROM_COLOR);
  EXPECT_EQ(f.rules.getCoins(), 0);
  EXPECT_FALSE(f.rules.canAfford(ABILITY_REMOVE_BLOCK));
  EXPECT_FALSE(f.rules.abilitiesAvailable());
  f.rules.coins = 60;
  EXPECT_TRUE(f.rules.abilitiesAvailable());
  EXPECT_FALSE(f.rules.canAfford(ABILITY_SWAP_TWO_BLOCKS));
}

TEST(GameBoard, TheMagnetPacksEveryRowAtOnce) {
  RulesFixture f;
  f.rules.board.setCells(cellsFrom({".1.2", "...3"}));
  auto moves = f.rules.tiltBoardFully(-1);
  EXPECT_EQ(rowsOf(f.rules.board)[0], "12......................");
  EXPECT_EQ(rowsOf(f.rules.board)[1], "3.......................");
  // There is one entry per column travelled: the 1 moves one column, the 2 moves two and the 3
  // moves three.
  EXPECT_EQ(moves.size(), 1u + 2 + 3);
}

} // namespace
} // namespace fallingblocks

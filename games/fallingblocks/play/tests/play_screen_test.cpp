// The play screen driven as the front end drives it: frames of fixed steps
// and the player's pointer on the stage, on fixed boards restored from a
// saved game or on a seeded new game.
#include "play_fixture.hpp"

#include "qf/nine_slice.hpp"

namespace fallingblocks::test {
namespace {

using testing::EMPTY_ROW;

// Types not listed stay 0, which counts as a target already met, so a board is finished once the
// listed ones are down.
TypeTable targetsOf(std::initializer_list<std::pair<int, int>> open) {
  TypeTable targets{};
  for (auto [type, target] : open) targets[std::size_t(type)] = target;
  return targets;
}

// A group of three 1s at the bottom left under a lone 2; everything else
// stands alone.
const std::vector<std::string> ONE_GROUP = {"2.......3...............", "111345612345612345612345"};

TEST_F(PlayScreenTest, ANewLevelFadesItsRocksInBehindTheGetReadyPanelAndThenPlayStarts) {
  platform.value = testing::platformValueForSeed(99);
  make();
  play->setLevel(0);
  // The level is set up at once; the get-ready state begins next frame.
  EXPECT_EQ(play->getState(), BOARD_STATE_LEVEL_SETUP);
  // Setting a level fills the board and leaves a request; the state itself changes in the next
  // update. Many tests below run two frames after a press for this reason: one to request, one to
  // enter.
  EXPECT_EQ(play->getRequestedState(), BOARD_STATE_GET_READY);
  ASSERT_EQ(play->activeBlocks().numChildren(), std::size_t(BOARD_CELLS));
  for (const auto &rock : play->activeBlocks().children()) ASSERT_EQ(rock->alpha, 0);
  EXPECT_EQ(play->background().bitmapData, play->backgroundFor(0));
  frame();
  ASSERT_EQ(play->getState(), BOARD_STATE_GET_READY);
  ASSERT_NE(play->levelLabel(), nullptr);
  EXPECT_EQ(play->levelLabel()->lineTexts(), std::vector<std::string>{"LEVEL 1"});
  EXPECT_EQ(host.played(PlayHost::FX_READY), 1);
  EXPECT_FALSE(play->pauseButton().visible);
  // The last child is drawn over the others, so the panel must hold the highest index.
  EXPECT_EQ(play->getScreen()->getChildIndex(&play->getReadyPanel()), int(play->getScreen()->numChildren()) - 1);
  // update(0, 0) moves nothing; the next frame fades the rocks in by a tenth.
  play->update(0, 0);
  EXPECT_EQ(play->activeBlocks().getChildAt(0)->alpha, 0);
  frame();
  EXPECT_DOUBLE_EQ(play->activeBlocks().getChildAt(0)->alpha, 0.1);
  int frames = runUntil(BOARD_STATE_IDLE);
  // At a tenth a frame the fade alone takes ten frames, so fewer would mean play began over
  // half-visible rocks.
  EXPECT_GT(frames, 10);
  EXPECT_LT(frames, 60);
  EXPECT_EQ(play->getReadyPanel().parent(), nullptr);
  EXPECT_TRUE(play->pauseButton().visible);
  EXPECT_TRUE(play->isPlaying());
  // Ten additions of 0.1 fall just short of 1 in floating point, so this exact comparison requires
  // the fade to finish on 1 itself.
  EXPECT_EQ(play->activeBlocks().getChildAt(0)->alpha, 1);
}

TEST_F(PlayScreenTest, TheTenthLevelShowsTheFirstBackgroundAgainAndABlendIsHalfOfEachPicture) {
  make();
  // Levels count from 0, so index 9 is the tenth level and the pictures repeat after nine.
  EXPECT_EQ(play->backgroundFor(9), play->backgroundFor(0));
  const auto &blend = *play->backgroundFor(1);
  const auto &a = *play->backgroundFor(0), &b = *play->backgroundFor(2);
  for (auto [x, y] : {std::pair{100, 100}, {500, 300}, {900, 550}}) {
    // The colour channels are compared one by one, since an error in one could not be told from a
    // carry in the packed value.
    for (int shift : {0, 8, 16}) {
      int mixed = int(blend.getPixel(x, y) >> shift & 0xFF);
      int under = int(a.getPixel(x, y) >> shift & 0xFF), over = int(b.getPixel(x, y) >> shift & 0xFF);
      // A tolerance of 2 allows for rounding: 100 under 51 gives 75 here, while the blend may
      // round the other way.
      EXPECT_NEAR(mixed, (under + over) / 2, 2) << "the second picture at half opacity";
    }
  }
}

TEST_F(PlayScreenTest, AClickOnAGroupRemovesItWithItsPopupSoundsAndCountersAndALostBoardEndsTheGame) {
  restore(ONE_GROUP, targetsOf({{1, 5}}), 0, 60000);
  auto hover = bottomCell(0, 1);
  stage.pointerMove(hover);
  frame();
  frame();
  // Board rows count from the top and bottomCell() from the bottom, so with 11 rows the lowest is
  // row 10.
  EXPECT_EQ(play->highlightedGroup(), play->getBoard().getBlockGroup(10, 1)) << "the group under the pointer is marked";
  EXPECT_EQ(play->findBlockSprite(10, 0)->getState(), BlockSprite::STATE_SELECTED);
  click(hover);
  frame(); // the idle rules request the removal
  frame(); // paid and emptied
  EXPECT_EQ(bottomRow(0).substr(0, 3), "...");
  EXPECT_EQ(play->getScore(), 30);
  EXPECT_EQ(play->getCoins(), 3);
  // The target of 5 loses the three removed rocks. As 2 are still wanted, the colour-completed
  // sound must stay silent.
  EXPECT_EQ(play->getTargets()[1], 2);
  EXPECT_EQ(host.played(PlayHost::FX_GROUP_REMOVED), 1);
  EXPECT_EQ(host.played(PlayHost::FX_COLOR_COMPLETED), 0);
  ASSERT_EQ(play->comboPanel().numChildren(), 1u);
  EXPECT_EQ(play->comboPanel().getChildAt(0)->name, "NEW");
  EXPECT_NEAR(play->comboPanel().getChildAt(0)->alpha, 3.9, 1e-9) << "starts at 4, aged once in its frame";
  // The sprites of removed rocks move to a layer of their own, so the board's cells are empty
  // while they are still on show.
  EXPECT_EQ(play->removedBlocks().numChildren(), 3u);
  // The 2 above falls one row: it lands with the strength of six frames.
  host.effects.clear();
  int frames = 0;
  while (host.effects.empty() && frames < 20) {
    frame();
    ++frames;
  }
  ASSERT_FALSE(host.effects.empty());
  // Strength grows by ten for each frame of the fall, so six frames give 60.
  EXPECT_EQ(host.effects[0], std::make_pair(int(PlayHost::FX_HIT_MAX), 60));
  EXPECT_EQ(frames, 8) << "one frame enters the fall, six move, the eighth counts the landing";
  // No group is left and the coins buy nothing: the game is lost.
  runUntil(BOARD_STATE_NO_POSSIBLE_MOVES);
  EXPECT_FALSE(play->isPlaying());
  EXPECT_FALSE(slot.record) << "a lost game is erased";
  EXPECT_EQ(host.count("song" + std::to_string(PlayHost::MUSIC_GAME_OVER)), 1);
  // The panel gets time to come in before its button is looked up and pressed.
  for (int i = 0; i < 40; ++i) frame();
  ASSERT_NE(play->gameOverPanel().okButton(), nullptr);
  host.log.clear();
  click(*play->gameOverPanel().okButton());
  frame();
  frame();
  frame();
  EXPECT_EQ(host.log, (std::vector<std::string>{"ad", "end"})) << "the ad comes first, then one end request";
}

TEST_F(PlayScreenTest, CountersRedrawOnlyOnFramesThatChangeThem) {
  restore(ONE_GROUP, targetsOf({{1, 5}}), 500, 60000);
  int score = play->playerScore().field().redraws(), coins = play->playerCoins().field().redraws();
  int clock = play->clock().field().redraws();
  // Thirty frames of 1000/30 ms make about one second, so the clock's text changes once while
  // score and coins stay as they are.
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_EQ(play->playerScore().field().redraws(), score);
  EXPECT_EQ(play->playerCoins().field().redraws(), coins);
  EXPECT_EQ(play->clock().field().redraws(), clock + 1) << "one second has passed";
  EXPECT_EQ(play->clock().field().text(), Clock::timeText(play->getTime() / 1000));
}

TEST_F(PlayScreenTest, AnIconPressInTheFrameOfAGroupPressStartsTheAbilityAndTheGroupStays) {
  restore(ONE_GROUP, targetsOf({{1, 5}}), 5000, 60000);
  // Both presses arrive before the next update. The ability must win, and the group press must be
  // dropped rather than kept for later, or the 1s would vanish.
  click(bottomCell(0, 1));
  chooseAbility(ABILITY_SHUFFLE_BOARD);
  frame();
  frame();
  EXPECT_EQ(play->getState(), BOARD_STATE_USING_ABILITY);
  EXPECT_EQ(bottomRow(0).substr(0, 3), "111");
  EXPECT_EQ(play->getScore(), 0);
}

TEST_F(PlayScreenTest, TheIconsFollowTheCoins) {
  // The flags are in order of ability number, with prices 60, 120, 140, 400, 150 and 1000. So 150
  // coins open number 4 while number 3 stays closed until 400.
  const std::pair<int, std::array<bool, 6>> cases[] = {
      {59, {false, false, false, false, false, false}}, {149, {true, true, true, false, false, false}},
      {150, {true, true, true, false, true, false}},    {999, {true, true, true, true, true, false}},
      {1000, {true, true, true, true, true, true}},
  };
  make();
  for (const auto &[coins, enabled] : cases) {
    play->helpPanel().setHelpAvailable(coins);
    // A negative icon type means the ability cannot be bought.
    for (int ability = 0; ability < 6; ++ability)
      EXPECT_EQ(play->helpPanel().icon(ability).getType() >= 0, enabled[std::size_t(ability)])
          << coins << " " << ability;
  }
  // Left to right the prices rise: the magnet stands before the shuffle.
  EXPECT_LT(play->helpPanel().icon(ABILITY_TILT_BOARD).x, play->helpPanel().icon(ABILITY_SHUFFLE_BOARD).x);
}

class AbilityTest : public PlayScreenTest {
protected:
  // Enough for the dearest ability at 1000, so each icon is open and the price is the sole thing
  // that changes the sum.
  static constexpr int COINS = 5000;
  // Leaves the board waiting for the ability's first press. restore() clears the host's records,
  // so the sound counted here comes from the icon. A failed ASSERT returns from this helper but
  // does not stop the calling test.
  void start(int ability, const std::vector<std::string> &rows = ONE_GROUP) {
    restore(rows, targetsOf({{1, 5}}), COINS, 60000);
    chooseAbility(ability);
    EXPECT_EQ(host.played(PlayHost::FX_HELP_SELECTED), 1);
    frame();
    frame();
    ASSERT_EQ(play->getState(), BOARD_STATE_USING_ABILITY);
  }
  std::string help() const { return play->abilityActivePanel().label()->lineTexts().at(0); }
  void cancel() { click(*play->abilityActivePanel().getCancelButton()); }
};

TEST_F(AbilityTest, RemoveRockTakesTheRockAtThePressAndIsPaidNextFrameAndCannotBeCancelledThen) {
  start(ABILITY_REMOVE_BLOCK);
  EXPECT_EQ(help(), "Select the rock you want to remove.");
  click(bottomCell(0, 4));
  EXPECT_EQ(bottomRow(0)[4], '.') << "the press removes the rock at once";
  // The cancel comes after the press that confirmed the removal but before the frame that charges
  // it; it must neither bring the rock back nor save the 60 coins.
  cancel();
  frame();
  EXPECT_EQ(play->getCoins(), COINS - 60);
  EXPECT_TRUE(play->isWaitingForAbility());
  runUntil(BOARD_STATE_IDLE);
  EXPECT_EQ(play->getCoins(), COINS - 60);
  EXPECT_EQ(bottomRow(0)[4], '.');
  // Nothing stood above column 4, so the cell stays empty after the fall, and so does the one
  // above it.
  EXPECT_EQ(bottomRow(1)[4], '.');
}

TEST_F(AbilityTest, RemovingTheLastOpenTargetsRockSoundsBothButGlowsOnlyWithAGroupLeft) {
  // The single 2 is the one open target, and the three 1s keep a group on the board, so meeting
  // the target does not end the level.
  restore({"1...........", "11.2........"}, targetsOf({{2, 1}}), COINS, 60000);
  chooseAbility(ABILITY_REMOVE_BLOCK);
  frame();
  frame();
  click(bottomCell(0, 3));
  // No frame has run since the press: both sounds come from the press itself.
  EXPECT_EQ(host.played(PlayHost::FX_COLOR_COMPLETED), 1);
  EXPECT_EQ(host.played(PlayHost::FX_TARGETSREACHED), 1);
  EXPECT_EQ(play->blocksLeftPanel().bannerState(), 1) << "the three 1s still form a group";
  EXPECT_TRUE(play->findBlockSprite(10, 0)->isGlowing());
}

TEST_F(AbilityTest, SwapExchangesTwoRocksWithoutAFallAndASecondPressOnThePickUnpicksIt) {
  start(ABILITY_SWAP_TWO_BLOCKS);
  click(bottomCell(0, 3));
  EXPECT_EQ(help(), "Select the second rock you want to swap.");
  click(bottomCell(0, 3));
  EXPECT_EQ(help(), "Select the first rock you want to swap.");
  // The press before this one dropped the pick, so the swap needs two new presses: columns 3 and 4
  // turn from 34 into 43.
  click(bottomCell(0, 3));
  click(bottomCell(0, 4));
  frame();
  EXPECT_EQ(bottomRow(0).substr(3, 2), "43");
  EXPECT_EQ(play->getCoins(), COINS - 120);
  int frames = 0;
  // The loop stops at the first state after the ability, so a fall in between would fail the check
  // below.
  while (play->getState() == BOARD_STATE_USING_ABILITY && frames < 30) {
    frame();
    ++frames;
  }
  EXPECT_EQ(play->getState(), BOARD_STATE_IDLE) << "swapping never starts a fall";
  EXPECT_EQ(play->findBlockSprite(10, 3)->x, 3 * 40);
  EXPECT_EQ(play->findBlockSprite(10, 4)->x, 4 * 40);
}

TEST_F(AbilityTest, SlideTurnsTheRowOverItsEndsAndTheArrowsGoToTheRowPressed) {
  start(ABILITY_SLIDE_LINE);
  click(bottomCell(1, 8));
  EXPECT_TRUE(play->arrow(1).visible);
  // The second row from the bottom is board row 9, and the arrows stand level with it; pressing
  // another row before choosing a direction moves them to row 10.
  EXPECT_EQ(play->arrow(1).y, PLAYFIELD_Y + 9 * 40);
  click(bottomCell(0, 5));
  EXPECT_EQ(play->arrow(1).y, PLAYFIELD_Y + 10 * 40);
  EXPECT_EQ(help(), "Select the direction you want to move the row.");
  frame();
  click(play->arrow(1));
  cancel(); // a direction is chosen: too late to cancel
  frame();
  // The row moved one cell to the right, and the 5 pushed off the right end came back in at column
  // 0.
  EXPECT_EQ(bottomRow(0), "511134561234561234561234");
  EXPECT_EQ(play->getCoins(), COINS - 140);
  EXPECT_FALSE(play->arrow(1).visible);
  EXPECT_EQ(host.played(PlayHost::FX_SLIDE), 1);
  runUntil(BOARD_STATE_IDLE);
  // The rock that went over the end must finish on its new cell like the others, not one place
  // outside the board.
  EXPECT_EQ(play->findBlockSprite(10, 0)->x, 0);
  EXPECT_EQ(play->findBlockSprite(10, 23)->x, 23 * 40);
}

TEST_F(AbilityTest, MagnetPacksEveryRowAgainstTheChosenSideAndTheMagnetsSlideAway) {
  // The lower row has one gap, at column 21. Packed to the right, its 23 rocks keep their order
  // and the gap ends up at column 0.
  start(ABILITY_TILT_BOARD, {"..2.....3...", "111345612345612345612.45"});
  for (int i = 0; i < 20; ++i) frame();
  EXPECT_EQ(play->magnet(0).x, 4) << "the slide-in stops at its rest";
  // The right magnet is 128 wide and rests 4 from the edge, mirroring the left one at x 4.
  EXPECT_EQ(play->magnet(1).x, SCREEN_WIDTH - 128 - 4);
  stage.pointerMove({60, 300});
  frame();
  EXPECT_GT(play->magnet(0).rayCount(), 0) << "rays while the pointer is over the magnet";
  // The press is on the right magnet, so the rocks go right. Payment follows in the next frame and
  // the tilt in the one after.
  click(play->magnet(1));
  EXPECT_FALSE(play->magnet(0).visible) << "the other magnet hides at once";
  frame();
  EXPECT_EQ(play->getCoins(), COINS - 150);
  frame();
  EXPECT_EQ(play->getRequestedState(), BOARD_STATE_BLOCKS_FALLING) << "the tilt and its hand-back in one frame";
  runUntil(BOARD_STATE_IDLE);
  EXPECT_EQ(bottomRow(0), ".11134561234561234561245");
  EXPECT_EQ(bottomRow(1), "......................23");
  // The magnet slides out after play has resumed, so it is still attached for some frames in IDLE
  // and must then leave the stage.
  for (int i = 0; i < 40; ++i) frame();
  EXPECT_FALSE(play->magnet(1).visible);
  EXPECT_EQ(play->magnet(1).parent(), nullptr);
}

TEST_F(AbilityTest, ShuffleKeepsEveryRockAndItsSpriteFollowsItsCell) {
  start(ABILITY_SHUFFLE_BOARD);
  // The rock pressed does not matter for the checks; the press confirms the shuffle.
  click(bottomCell(0, 0));
  frame();
  EXPECT_EQ(play->getCoins(), COINS - 400);
  runUntil(BOARD_STATE_IDLE);
  int rocks = 0;
  for (int row = 0; row < BOARD_ROWS; ++row)
    for (int col = 0; col < BOARD_COLS; ++col) {
      if (play->getBoard().getBlockType(row, col) == BLOCK_TYPE_EMPTY) continue;
      ++rocks;
      auto *sprite = play->findBlockSprite(row, col);
      ASSERT_NE(sprite, nullptr);
      EXPECT_EQ(sprite->x, col * 40);
      EXPECT_EQ(sprite->y, row * 40);
    }
  // ONE_GROUP has 24 rocks in the lowest row and two above; the count shows that none was lost or
  // doubled.
  EXPECT_EQ(rocks, 26);
  EXPECT_EQ(play->activeBlocks().numChildren(), 26u);
}

TEST_F(AbilityTest, RemoveColourTakesEveryRockOfThePressedColourAndCountsItsTarget) {
  start(ABILITY_REMOVE_ALL_BLOCKS_FROM_COLOR);
  click(bottomCell(0, 0));
  frame();
  EXPECT_EQ(play->getCoins(), COINS - 1000);
  EXPECT_EQ(play->getBoard().countBlocksType(1), 0);
  // The board holds six 1s, the group and three single ones, against a target of 5, so the count
  // must stop at 0 and not go to -1.
  EXPECT_EQ(play->getTargets()[1], 0);
  EXPECT_EQ(host.played(PlayHost::FX_COLOR_COMPLETED), 0) << "no colour-completed sound for an ability";
  // Every target is met and no group is left: the level ends.
  runUntil(BOARD_STATE_LEVEL_COMPLETED);
}

TEST_F(AbilityTest, ACancelBeforeTheConfirmingPressCostsNothing) {
  start(ABILITY_SWAP_TWO_BLOCKS);
  click(bottomCell(0, 3));
  cancel();
  frame();
  EXPECT_EQ(play->getState(), BOARD_STATE_IDLE);
  EXPECT_EQ(play->getCoins(), COINS);
  // -1 means no ability is requested; a request left standing would start the swap again in IDLE.
  EXPECT_EQ(play->helpPanel().getRequestedHelp(), -1);
  // The rock picked first must lose its mark as well, since no swap will come to clear it.
  EXPECT_EQ(play->findBlockSprite(10, 3)->getState(), BlockSprite::STATE_IDLE);
  // The magnets slide out after a cancel too.
  chooseAbility(ABILITY_TILT_BOARD);
  frame();
  frame();
  for (int i = 0; i < 10; ++i) frame();
  cancel();
  for (int i = 0; i < 40; ++i) frame();
  EXPECT_EQ(play->getCoins(), COINS);
  EXPECT_EQ(play->magnet(0).parent(), nullptr);
}

TEST_F(AbilityTest, WhileAnAbilityIsInUseTheScoreAndIconsSlideUpAndTheHelpSlidesDown) {
  start(ABILITY_SHUFFLE_BOARD);
  const auto& active = play->abilityActivePanel();
  EXPECT_EQ(active.label()->width(), 600) << "a line is as wide as its wrap";
  EXPECT_EQ(active.frame()->x, 234);
  // The frame runs from 234 to 842, 8 more than the 600 of the text, and the cancel button follows
  // after a gap of 16.
  EXPECT_EQ(active.frame()->x + active.frame()->frameWidth(), 842);
  EXPECT_EQ(active.getCancelButton()->x, 858);
  EXPECT_GE(active.frame()->frameHeight(), active.getCancelButton()->height());
  for (int i = 0; i < 20; ++i) frame();
  // A y below minus its own height puts the panel wholly above the top edge of the screen.
  EXPECT_LT(play->abilityPanel().y, -play->abilityPanel().height());
  EXPECT_EQ(play->abilityActivePanel().y, 0);
  EXPECT_TRUE(play->abilityActivePanel().visible);
  cancel();
  for (int i = 0; i < 20; ++i) frame();
  EXPECT_EQ(play->abilityPanel().y, 0);
  EXPECT_FALSE(play->abilityActivePanel().visible);
}

// The tally with 2500 ms left on a board of 24 rocks: one second a frame,
// the last second and the first four cells in one frame, then five cells a
// frame; Continue after the last cell; then the next level.
TEST_F(PlayScreenTest, TheLevelEndTallyPacesSecondsAndCellsAndStartsTheNextLevel) {
  SavedGame game;
  game.coins = 0;
  game.time = 2600;
  // No two neighbours match and no target is set, so the level ends without a move.
  game.cells = testing::cellsFrom(testing::bottomRows({"123456123456123456123456"}));
  game.generator = random.getData();
  writeSavedGame(slot, game);
  make();
  ASSERT_TRUE(play->loadGame());
  runUntil(BOARD_STATE_LEVEL_COMPLETED);
  // The clock ran in the frames before the level ended.
  int bonus = play->bonusTimeMs();
  ASSERT_GT(bonus, 2000);
  // Strictly less than 2600, as the clock ran before the end; above 2000, so two whole seconds are
  // left to pay.
  ASSERT_LT(bonus, 2600);
  EXPECT_EQ(host.played(PlayHost::FX_LEVEL_COMPLETED), 1);
  auto greys = [&] { return play->getBoard().countBlocksType(BLOCK_TYPE_GREY); };
  // Recording changes alone keeps the pauses of the panel out of the checks on the pace.
  std::vector<std::pair<int, int>> seen; // (time, greys) on frames that changed them
  // The 264 cells less 24 rocks leave 240 to turn grey. After the first four, 236 cells at five a
  // frame take 48 frames, so 80 leaves room for the wait before the tally.
  for (int i = 0; i < 80 && greys() < 240; ++i) {
    int before = play->getTime(), greysBefore = greys();
    frame();
    if (play->getTime() != before || greys() != greysBefore) seen.emplace_back(play->getTime(), greys());
  }
  ASSERT_GE(seen.size(), 4u);
  EXPECT_EQ(seen[0], std::make_pair(bonus - 1000, 0));
  // With a bonus of 2400 ms, say, the time goes 1400, then 400 with four cells in the same frame;
  // the 400 is never paid out.
  EXPECT_EQ(seen[1], std::make_pair(bonus - 2000, 4));
  EXPECT_EQ(seen[2], std::make_pair(bonus - 2000, 9));
  EXPECT_EQ(seen.back().second, 240);
  // Two seconds at 5 coins each make 10, and 240 cells at 50 points each make 12000.
  EXPECT_EQ(play->levelCompletedPanel().coinsText(), "0:02 = 10 |COB");
  EXPECT_EQ(play->levelCompletedPanel().scoreText(), "240 = 12000 points");
  EXPECT_EQ(play->getCoins(), 10);
  EXPECT_EQ(play->getScore(), 12000);
  frame();
  EXPECT_GE(host.count("stop" + std::to_string(PlayHost::FX_BONUS)), 1);
  ASSERT_TRUE(play->levelCompletedPanel().continueButton()->visible);
  click(*play->levelCompletedPanel().continueButton());
  runUntil(BOARD_STATE_GET_READY);
  EXPECT_EQ(play->getLevel(), 1);
  // Sprites still in the removed layer must not be carried into the next level.
  EXPECT_EQ(play->removedBlocks().numChildren(), 0u);
  EXPECT_EQ(play->background().bitmapData, play->backgroundFor(1));
}

TEST_F(PlayScreenTest, LessThanASecondLeftGivesNoBonusAndContinueShowsAtOnce) {
  SavedGame game;
  game.time = 600;
  game.cells = testing::cellsFrom(testing::bottomRows({"123456"}));
  game.generator = random.getData();
  writeSavedGame(slot, game);
  make();
  ASSERT_TRUE(play->loadGame());
  runUntil(BOARD_STATE_LEVEL_COMPLETED);
  for (int i = 0; i < 8; ++i) frame();
  EXPECT_EQ(play->levelCompletedPanel().getState(), 1);
  EXPECT_TRUE(play->levelCompletedPanel().continueButton()->visible);
  // Without a whole second to pay, the empty cells are not tallied either, though the board has
  // plenty of them.
  EXPECT_EQ(play->getBoard().countBlocksType(BLOCK_TYPE_GREY), 0);
  EXPECT_EQ(play->getCoins(), 0);
}

TEST_F(PlayScreenTest, ARestoredGameShowsItsRocksAtOnceAndItsCountersWithoutRolling) {
  SavedGame game;
  game.score = 4321;
  game.coins = 150;
  game.time = 90000;
  game.level = 4;
  game.cells = testing::cellsFrom(testing::bottomRows({"11.g", "111345"}));
  game.targets = targetsOf({});
  game.generator = random.getData();
  writeSavedGame(slot, game);
  make();
  ASSERT_TRUE(play->loadGame());
  // No frame has run since the load, so rocks, counters and icons must be right straight away; the
  // two rows hold 3 and 6 rocks.
  EXPECT_EQ(play->activeBlocks().numChildren(), 9u);
  EXPECT_EQ(play->findBlockSprite(9, 0)->alpha, 1);
  EXPECT_TRUE(play->findBlockSprite(9, 0)->isGlowing()) << "targets met with a group left";
  EXPECT_FALSE(play->findBlockSprite(9, 3)->isGlowing()) << "grey rocks never glow";
  // Six digits at once: a roll from 0 would still show a lower number here.
  EXPECT_EQ(play->playerScore().field().text(), "004321");
  EXPECT_EQ(play->playerCoins().field().text(), "000150");
  EXPECT_EQ(play->background().bitmapData, play->backgroundFor(4));
  EXPECT_GE(play->helpPanel().icon(ABILITY_TILT_BOARD).getType(), 0);
  // Fills in the level label and the clock, so that a picture can be taken before the first frame.
  play->updateForScreenshot();
  EXPECT_EQ(play->levelLabel()->lineTexts(), std::vector<std::string>{"LEVEL 5"});
  EXPECT_EQ(play->clock().field().text(), "1:30");
  EXPECT_FALSE(play->saveGameEndRequested()) << "no state yet: nothing is saved";
  runUntil(BOARD_STATE_IDLE);
  // The same request succeeds once the board rests in IDLE, so the refusal above came from the
  // missing state.
  EXPECT_TRUE(play->saveGameEndRequested());
}

TEST_F(PlayScreenTest, ComboPopupsShowTheirAwardsAndTheLatestTurnsOldWhenANewOneComes) {
  // Removing the three 1s meets their target, while type 3 has none open, so the two clicks give
  // popups of different kinds.
  restore({"111...", "222333"}, targetsOf({{1, 3}, {2, 3}}), 0, 60000);
  click(bottomCell(1, 0));
  frame();
  frame();
  ASSERT_EQ(play->comboPanel().numChildren(), 1u);
  // Alpha above 1 works as holding time: this popup starts at 8 where a plain one starts at 4, and
  // loses a tenth a frame.
  EXPECT_NEAR(play->comboPanel().getChildAt(0)->alpha, 7.9, 1e-9) << "a completed colour holds longer";
  EXPECT_EQ(play->comboPanel().getChildAt(0)->height(), 88) << "four lines";
  // Three coins for the group and 50 for completing the colour.
  EXPECT_EQ(play->getCoins(), 3 + 50);
  runUntil(BOARD_STATE_IDLE);
  click(bottomCell(0, 4));
  frame();
  frame();
  ASSERT_EQ(play->comboPanel().numChildren(), 2u);
  EXPECT_EQ(play->comboPanel().getChildAt(0)->name, "OLD");
  EXPECT_EQ(play->comboPanel().getChildAt(1)->name, "NEW");
  // Two lines of 22 each, against four for the completed colour above.
  EXPECT_EQ(play->comboPanel().getChildAt(1)->height(), 44);
  // The two popups differ in what they say, so each has its own picture in the cache.
  EXPECT_EQ(combos.size(), 2u);
}

} // namespace
} // namespace fallingblocks::test

namespace fallingblocks::test {
namespace {

TEST_F(AbilityTest, AnotherAbilityStartedWhileTheMagnetsSlideOutTakesThemAway) {
  start(ABILITY_TILT_BOARD);
  for (int i = 0; i < 10; ++i) frame();
  cancel();
  frame();
  frame();
  // This guards the test itself: had the magnets already gone, the checks below would pass without
  // proving anything.
  ASSERT_NE(play->magnet(0).parent(), nullptr) << "still sliding out";
  chooseAbility(ABILITY_SHUFFLE_BOARD);
  frame();
  frame();
  ASSERT_EQ(play->getState(), BOARD_STATE_USING_ABILITY);
  // Starting the shuffle has to take the magnets off the stage itself, as their slide would still
  // have frames to run.
  EXPECT_EQ(play->magnet(0).parent(), nullptr);
  EXPECT_FALSE(play->magnet(1).visible);
}

TEST_F(PlayScreenTest, ThePointerMovedWhileRocksFellPicksItsGroupWhenPlayReturns) {
  // The 2 stands over the 1s, so removing them starts a fall, and the 3s at the right remain as a
  // group to point at.
  restore({"2...33", "111333"}, targetsOf({{1, 3}, {3, 5}}), 0, 60000);
  click(bottomCell(0, 0));
  frame(); // the removal is requested
  frame(); // paid and emptied
  frame(); // the fall begins
  ASSERT_EQ(play->getState(), BOARD_STATE_BLOCKS_FALLING);
  // This is the last pointer event. The mark checked below must therefore come from where the
  // pointer stands when play returns, not from a new move.
  stage.pointerMove(bottomCell(0, 4)); // the rocks take no input while they fall
  runUntil(BOARD_STATE_IDLE);
  frame();
  frame();
  EXPECT_EQ(play->highlightedGroup(), play->getBoard().getBlockGroup(10, 4));
}

} // namespace
} // namespace fallingblocks::test

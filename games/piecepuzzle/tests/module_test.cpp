// The piece puzzle module, loaded into a code domain of its own and played
// headless on the manual clock, with the harness in the host's place.
#include "module_fixture.hpp"
#include "pieces.hpp"
#include "speed_levels.hpp"

#include "qf/log.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using piecepuzzle::test::ModuleTest;
using Lines = std::vector<std::string>;

// A point of the table between the left column and the boards.
constexpr qf::Point TABLE{282, 300};

// The tests read the game only through its display objects: frames for colours and cell state,
// scales for covers and the bar, and text fields for score and level. They therefore check what a
// player would see, not the module's internals.
class PuzzleModuleTest : public ModuleTest {
protected:
  // The piece in play, as the piece panel shows it.
  int pieceType() const { return clip("generator").currentFrame(); }
  int pieceColour() const { return clip("generator.shape").currentFrame(); }
  // Frame 1 is an empty cell; a filled one stands on the colour frame of the piece that was placed
  // there.
  int frameOf(int board, int row, int column) const { return clip(cell(board, row, column)).currentFrame(); }
  // 0 leaves the cell open, 1 covers it fully.
  double cover(int board, int row, int column) const { return at(cell(board, row, column) + ".masker").scaleX; }
  // The bar runs from 1, full, down towards 0, and a placement sets it back to 1.
  double fill() const { return at("timing.scaler").scaleX; }
  // 0 while life n is still held, 1 once its cover has closed. Lives go from number 10 down to
  // number 1.
  double lifeCover(int n) const { return at("rubish.hide" + std::to_string(n)).scaleY; }

  // Whether the piece in play fits with its anchor there, read from the cells' frames.
  bool fitsAt(int board, int row, int column) const {
    // The shape lists only the cells beside the anchor, so the anchor itself goes in first as
    // offset (0, 0).
    std::vector<piecepuzzle::Offset> cells{{0, 0}};
    const auto& shape = piecepuzzle::shapeOf(pieceType());
    cells.insert(cells.end(), shape.others.begin(), shape.others.end());
    for (auto o : cells) {
      int r = row + o.row, c = column + o.column;
      // The range checks stand before frameOf so that only cells 1 to 4 are looked up by name.
      // With the anchor at (4, 4), an offset of one column gives column 5 and the piece is refused
      // without a lookup.
      if (r < 1 || r > 4 || c < 1 || c > 4 || frameOf(board, r, c) != 1) return false;
    }
    return true;
  }
  // Places the piece in play on the first anchor of `board` where it fits;
  // false when it fits nowhere there.
  bool placeOn(int board) {
    for (int r = 1; r <= 4; ++r)
      for (int c = 1; c <= 4; ++c)
        if (fitsAt(board, r, c)) {
          // The click deals a new piece, so the search must stop here: from now on fitsAt would
          // judge the next piece, not the one just placed.
          click(cell(board, r, c));
          return true;
        }
    return false;
  }
  // One cell on frame 1 is enough to make the board not full.
  bool boardFull(int board) const {
    for (int r = 1; r <= 4; ++r)
      for (int c = 1; c <= 4; ++c)
        if (frameOf(board, r, c) == 1) return false;
    return true;
  }
  std::vector<std::string> sounds() const { return capture.texts("sound"); }

  // Records from the fixture's construction on, the start of the module included. Tests that
  // compare the whole list of sounds call clear() first, so that only what follows is counted.
  qf::trace::Capture capture;
};

TEST_F(PuzzleModuleTest, HandshakeThenTheMenuWithItsBanner) {
  startModule();
  // The order is part of the check: the state report comes first, then the banner, and the ready
  // message last.
  EXPECT_EQ(traffic(), (Lines{"call reportGameState main_menu", "message qfShowAd 130,150", "message qfGameReady"}));
  for (const char* name : {"btnStart", "btnHow", "btnMore", "btnQuit", "btnNext", "VersionNumber", "howto_mcc"})
    EXPECT_TRUE(has(name)) << name;
  EXPECT_EQ(main().currentLabel(), "menu");
  // The how-to panel is on the stage from the start, but fully clear and parked above the visible
  // area.
  EXPECT_DOUBLE_EQ(at("howto_mcc").alpha, 0);
  EXPECT_DOUBLE_EQ(at("howto_mcc").y, -558);
  picture("menu");
}

TEST_F(PuzzleModuleTest, MenuButtonsHighlightOpenTheHowToAndAskTheHost) {
  startModule();
  // Counts the lines sent so far, so that traffic(from) later returns only what this test caused.
  std::size_t from = traffic().size();
  qf::Point start = centre("btnStart");
  stage.pointerMove(start);
  EXPECT_EQ(clip("btnStart").currentFrame(), 2);
  // The highlight plays the same sound as a refused placement, here at full volume.
  EXPECT_EQ(sounds().back(), "play wrong start=0 loops=0 volume=1");
  stage.pointerMove({20, 20});
  EXPECT_EQ(clip("btnStart").currentFrame(), 1);

  click("btnHow");
  // Long enough for the panel to finish its way in, so the exact end position can be compared.
  advance(1000);
  EXPECT_DOUBLE_EQ(at("howto_mcc").x, 497);
  EXPECT_DOUBLE_EQ(at("howto_mcc").y, 105);
  EXPECT_DOUBLE_EQ(at("howto_mcc").alpha, 1);
  // The next-advert button leaves with the banner.
  EXPECT_FALSE(at("btnNext").visible);
  picture("howto");
  click("howto_mcc.howto.back2");
  advance(1000);
  EXPECT_DOUBLE_EQ(at("howto_mcc").y, -558);
  EXPECT_DOUBLE_EQ(at("howto_mcc").alpha, 0);
  EXPECT_TRUE(at("btnNext").visible);

  // The six lines expected below follow the clicks in order: opening the how-to removes the
  // banner, closing it shows the banner again, btnNext asks for the next advert, and btnMore
  // removes the banner and then asks for the page.
  click("btnNext");
  click("btnMore");
  // The page's showing notice takes the banner away too.
  EXPECT_EQ(traffic(from), (Lines{"message qfRemoveAd", "message qfShowAd 130,150", "message qfShowNextAd",
                                  "message qfRemoveAd", "message qfRequestShowMoreGames", "message qfRemoveAd"}));
}

TEST_F(PuzzleModuleTest, TheStartButtonSlidesIntoAGameWithoutTheBanner) {
  startModule();
  std::size_t from = traffic().size();
  // The pointer goes onto the button before the capture is cleared, which keeps the highlight's
  // sound out of the list compared after the click.
  stage.pointerMove(centre("btnStart"));
  capture.clear();
  click("btnStart");
  EXPECT_EQ(traffic(from), (Lines{"message qfRemoveAd", "call reportGameState playing"}));
  EXPECT_EQ(main().currentFrame(), 7);
  EXPECT_EQ(sounds(), (Lines{"stop all", "play switch_sound start=300 loops=0 volume=0.4"}));
  double side1 = at("bc.side1").x, side2 = at("bc.side2").x;
  // Partway into the slide: the frame is still 7, and the fade and the moving sides can be seen
  // between their end states.
  advance(250);
  picture("slide");
  EXPECT_EQ(main().currentFrame(), 7);
  EXPECT_LT(at("VersionNumber").alpha, 1);
  // The two sides part, side1 to the left and side2 to the right, each by about 51 in the first
  // 250 ms. The tolerance of 4 allows for where the last step falls.
  EXPECT_NEAR(at("bc.side1").x, side1 - 51, 4);
  EXPECT_NEAR(at("bc.side2").x, side2 + 51.5, 4);
  // 510 ms after the click the slide is over and the game frame has taken its place.
  advance(260);
  EXPECT_EQ(main().currentLabel(), "main");
  EXPECT_EQ(sounds().back(), "play menu_music start=0 loops=999 volume=0.3");
  for (int b = 1; b <= 4; ++b)
    for (int r = 1; r <= 4; ++r)
      for (int c = 1; c <= 4; ++c) {
        // Asserted rather than expected, because the reads after it need the cell to exist.
        ASSERT_TRUE(has(cell(b, r, c)));
        EXPECT_EQ(frameOf(b, r, c), 1);
        EXPECT_DOUBLE_EQ(cover(b, r, c), 0);
      }
  for (int n = 1; n <= 10; ++n) EXPECT_DOUBLE_EQ(lifeCover(n), 0);
  EXPECT_EQ(text("tf_score"), "0");
  EXPECT_EQ(text("lev.tf_level"), "1");
  EXPECT_EQ(clip("mousepiece").currentFrame(), pieceType());
  EXPECT_EQ(clip("mousepiece.shape").currentFrame(), pieceColour());
  // Gives a late banner time to turn up; none may be shown while a game is on.
  advance(5000);
  for (const auto& line : traffic(from)) EXPECT_NE(line, "message qfShowAd 130,150");
  picture("game");
}

TEST_F(PuzzleModuleTest, APlacementColoursItsCellsScoresAndDealsTheNext) {
  startModule();
  startGame();
  // The pointer piece follows the pointer with its anchor under it, and a release hides it.
  qf::Point anchor = centre(cell(1, 2, 2));
  stage.pointerMove(anchor);
  EXPECT_TRUE(at("mousepiece").visible);
  EXPECT_DOUBLE_EQ(at("mousepiece").x, anchor.x);
  EXPECT_DOUBLE_EQ(at("mousepiece").y, anchor.y);
  EXPECT_DOUBLE_EQ(at("mousepiece").alpha, 1);
  EXPECT_DOUBLE_EQ(at(cell(1, 2, 2)).alpha, 0.5);

  // Type and colour must be read before the press, since the placement puts the next piece in the
  // panel.
  int type = pieceType(), colour = pieceColour();
  capture.clear();
  // At level one the full bar lasts 5000 ms, so 100 ms take 0.02 off it and it stands at 0.98 or
  // less.
  advance(100);
  // Read before the press for the same reason: the placement refills the bar, while the bonus
  // depends on what was left of it.
  double left = fill();
  EXPECT_LT(left, 0.99);
  stage.pointerPress(anchor);
  stage.pointerRelease(anchor);
  EXPECT_FALSE(at("mousepiece").visible);
  EXPECT_EQ(frameOf(1, 2, 2), colour);
  EXPECT_DOUBLE_EQ(at(cell(1, 2, 2)).alpha, 1);
  // A placement scores the shape's own points plus a bonus for the bar that was left.
  int points = piecepuzzle::shapeOf(type).points + piecepuzzle::barBonus(left);
  EXPECT_EQ(text("tf_score"), std::to_string(points));
  EXPECT_EQ(text("score.score"), std::to_string(points));
  EXPECT_EQ(sounds(), (Lines{"play press start=0 loops=0 volume=0.2"}));
  // The clock has not moved since the press, so the refilled bar reads exactly 1.
  EXPECT_DOUBLE_EQ(fill(), 1);
  // The placed anchor is disabled: another click there does nothing at all.
  click(cell(1, 2, 2));
  EXPECT_EQ(sounds().size(), 1u);
  EXPECT_EQ(text("tf_score"), std::to_string(points));
  picture("placed");
}

TEST_F(PuzzleModuleTest, AnAttemptWhereThePieceDoesNotFitSoundsWrongTwicePerPress) {
  startModule();
  startGame();
  // Corners and bars reach past row 4 or column 4 from (4, 4); a single cell
  // does not, so it is first placed to fill the anchor.
  if (pieceType() == 5) click(cell(3, 4, 4));
  ASSERT_NE(pieceType(), 5) << "two singles in a row: pick another seed";
  // A piece whose other cells all lie above or to the left of its anchor does fit at (4, 4), and
  // then there is no refusal to observe.
  if (fitsAt(3, 4, 4)) GTEST_SKIP() << "this piece fits on the corner";
  // Hovering shows the pointer piece half clear and dims no cell.
  stage.pointerMove(centre(cell(3, 4, 4)));
  EXPECT_DOUBLE_EQ(at("mousepiece").alpha, 0.5);
  EXPECT_DOUBLE_EQ(at(cell(3, 4, 4)).alpha, 1);
  // Cleared after the hover, so that both sounds counted below come from the one click.
  capture.clear();
  click(cell(3, 4, 4));
  EXPECT_EQ(sounds(), (Lines{"play wrong start=0 loops=0 volume=1", "play wrong start=0 loops=0 volume=1"}));
}

TEST_F(PuzzleModuleTest, AFullBoardShowsItsBonusAndIsClearedAfterItsCoverCloses) {
  startModule();
  startGame();
  // Board 1 gets each piece that fits there; the other boards take the rest, only to bring the
  // next piece. The limit of 200 keeps a board that never fills from looping forever.
  for (int i = 0; i < 200 && !boardFull(1); ++i) {
    if (!placeOn(1)) {
      // The || stops at the first board that takes the piece, so exactly one piece is placed per
      // round.
      ASSERT_TRUE(placeOn(4) || placeOn(2) || placeOn(3));
    }
    // Leaves before the clock moves, because the times checked below count from the moment the
    // board filled.
    if (boardFull(1)) break;
    advance(20);
  }
  ASSERT_TRUE(boardFull(1));
  const std::string bonus = text("extra_amount.ex.tf_score");
  EXPECT_TRUE(bonus == "+2000" || bonus == "+5000") << bonus;
  EXPECT_DOUBLE_EQ(at("extra_amount.ex").alpha, 1);
  EXPECT_EQ(clip("extra_amount").currentFrame(), 2);
  // The score popup shows the same amount without its plus sign: "+2000" becomes "2000".
  EXPECT_EQ(text("score.score"), bonus.substr(1));
  // Looked up with contains, since the capture also holds the sounds of all the placements before.
  EXPECT_TRUE(capture.contains("sound", "play switch_sound start=300 loops=0 volume=1.25"));
  advance(150);
  picture("clearing");
  EXPECT_GT(cover(1, 1, 1), 0.3);
  // 150 + 160 = 310 ms after the filling, the cells are back on frame 1; the cover opens only
  // after that, within the next 320 ms.
  advance(160);
  EXPECT_EQ(frameOf(1, 1, 1), 1);
  EXPECT_EQ(frameOf(1, 4, 4), 1);
  advance(320);
  EXPECT_DOUBLE_EQ(cover(1, 1, 1), 0);
  // The popup ran once and hid itself again.
  advance(1000);
  EXPECT_EQ(clip("extra_amount").currentFrame(), 1);
  EXPECT_DOUBLE_EQ(at("extra_amount.ex").alpha, 0);
}

TEST_F(PuzzleModuleTest, TheNextLevelShowsOnceAndSpeedsTheBarUp) {
  startModule();
  startGame();
  // Plays on any board until the level text changes, with 400 rounds as the limit.
  for (int i = 0; i < 400 && text("lev.tf_level") == "1"; ++i) {
    bool placed = false;
    for (int board = 1; board <= 4 && !placed; ++board) placed = placeOn(board);
    ASSERT_TRUE(placed) << "no board takes the piece";
    advance(320); // past every clearing
  }
  ASSERT_EQ(text("lev.tf_level"), "2");
  // The display grows and fades over a second, then stands as before.
  advance(500);
  // The loop runs its 320 ms before it reads the level again, so part of the second has already
  // gone when the 500 ms begin.
  EXPECT_GT(at("lev").scaleX, 2);
  EXPECT_LT(at("lev").alpha, 0.7);
  advance(600);
  EXPECT_DOUBLE_EQ(at("lev").scaleX, 1);
  EXPECT_DOUBLE_EQ(at("lev").alpha, 1);
  // Level 2 lowers the bar by 0.003 a tick.
  ASSERT_TRUE(placeOn(1) || placeOn(2) || placeOn(3) || placeOn(4));
  advance(100);
  // The placement filled the bar to 1 and 100 ms are 10 ticks of 10 ms: 1 - 10 * 0.003 = 0.97,
  // give or take about one tick.
  EXPECT_NEAR(fill(), 1 - 10 * 0.003, 0.0031);
}

TEST_F(PuzzleModuleTest, TheBarRunsOutInFiveSecondsAtLevelOneAndTakesALife) {
  startModule();
  startGame();
  click(cell(1, 2, 2)); // every piece fits there; the deal after it fills the bar
  capture.clear();
  // One tick short of the five seconds: no life may be gone yet, and the next 10 ms must take it.
  advance(4990);
  EXPECT_DOUBLE_EQ(lifeCover(10), 0);
  EXPECT_FALSE(capture.contains("sound", "play increase start=0 loops=0 volume=0.4"));
  advance(10);
  EXPECT_TRUE(capture.contains("sound", "play increase start=0 loops=0 volume=0.4"));
  // Running out refills the bar at once, so it reads full again, less a tick at most.
  EXPECT_NEAR(fill(), 1, 0.003);
  // The life's cover closes over some time, so it is read later than the sound. Only number 10 is
  // taken.
  advance(500);
  EXPECT_DOUBLE_EQ(lifeCover(10), 1);
  EXPECT_DOUBLE_EQ(lifeCover(9), 0);
}

TEST_F(PuzzleModuleTest, TheEleventhDiscardEndsTheGameAndClosingThePanelLeavesForTheMenu) {
  startModule();
  startGame();
  std::size_t from = traffic().size();
  // Pieces are thrown away in both possible ways in turn, by a click on the bin and by a press on
  // the table beside the boards. Each costs one life.
  for (int i = 0; i < 10; ++i) {
    if (i % 2)
      click("rubish");
    else
      press(TABLE);
  }
  // Lets the last cover close, yet stays far below the five seconds after which the bar would take
  // a life by itself.
  advance(600);
  for (int n = 1; n <= 10; ++n) EXPECT_DOUBLE_EQ(lifeCover(n), 1) << n;
  // Losing all ten lives is not the end and is not reported; only a loss with none left is.
  EXPECT_TRUE(traffic(from).empty());
  click("rubish");
  EXPECT_EQ(traffic(from), (Lines{"call showAdvertisement endGame,", "call reportGameState game_end"}));
  advance(1000);
  EXPECT_DOUBLE_EQ(at("mcGameOver").y, 305);
  EXPECT_EQ(text("mcGameOver.score"), text("tf_score"));
  EXPECT_DOUBLE_EQ(at(cell(2, 3, 1) + ".masker").alpha, 0.7);
  EXPECT_DOUBLE_EQ(cover(2, 3, 1), 1);
  EXPECT_DOUBLE_EQ(at("rubish.over").alpha, 1);
  picture("game_over");
  // Nothing more is lost, placed or reported.
  capture.clear();
  click("rubish");
  press(TABLE);
  // Longer than a full bar lasts at level one, so a bar still running would show up here as a
  // sound.
  advance(6000);
  click(cell(1, 1, 1));
  EXPECT_EQ(sounds(), Lines{});
  EXPECT_EQ(traffic(from).size(), 2u);

  click("mcGameOver.btnClose");
  advance(250);
  // The way back is a slide as well, held on frame 11 until the menu comes about half a second
  // after the click.
  EXPECT_EQ(main().currentFrame(), 11);
  advance(260);
  EXPECT_EQ(main().currentLabel(), "menu");
  EXPECT_EQ(traffic(from), (Lines{"call showAdvertisement endGame,", "call reportGameState game_end",
                                  "call reportGameState main_menu", "message qfShowAd 130,150"}));
  // The capture was cleared after the game over, so this one line is everything heard on the way
  // to the menu.
  EXPECT_EQ(sounds(), (Lines{"stop all"}));
}

TEST_F(PuzzleModuleTest, TheExitButtonLeavesWithoutAGameEnd) {
  startModule();
  startGame();
  std::size_t from = traffic().size();
  // Unlike the panel's close button this goes to the menu at once: the label is checked without
  // advancing the clock.
  click("btnExit");
  EXPECT_EQ(main().currentLabel(), "menu");
  EXPECT_EQ(traffic(from), (Lines{"call reportGameState main_menu", "message qfShowAd 130,150"}));
  // A new game starts afresh.
  startGame();
  EXPECT_EQ(text("tf_score"), "0");
  EXPECT_EQ(frameOf(1, 1, 1), 1);
}

TEST_F(PuzzleModuleTest, APauseCoversAndHoldsTheBoardsAndTheCoverResumes) {
  startModule();
  startGame();
  advance(1000);
  double before = fill();
  // The notice is sent twice on purpose: the second must not lay another cover over the first.
  harness->notify("qfwGamePausing");
  harness->notify("qfwGamePausing");
  EXPECT_EQ(std::count_if(main().children().begin(), main().children().end(),
                          [](const auto& c) { return c->name == "PausedClip"; }),
            1);
  EXPECT_DOUBLE_EQ(stage.frameRate(), 5);
  EXPECT_DOUBLE_EQ(qf::SoundMixer::volume(), 0);
  advance(500); // tweens step with the frames, five a second while paused
  EXPECT_DOUBLE_EQ(cover(4, 4, 4), 1);
  EXPECT_DOUBLE_EQ(at(cell(4, 4, 4) + ".masker").alpha, 1);
  // Three seconds would cost a running bar more than half its length; a held one keeps the value
  // read before the pause.
  advance(3000);
  EXPECT_DOUBLE_EQ(fill(), before);
  picture("paused");
  // A click on the cover resumes the game just as the host's notice would: cover gone, frame rate
  // and volume back.
  click("PausedClip");
  EXPECT_FALSE(has("PausedClip"));
  EXPECT_DOUBLE_EQ(stage.frameRate(), 30);
  EXPECT_DOUBLE_EQ(qf::SoundMixer::volume(), 1);
  advance(340);
  EXPECT_DOUBLE_EQ(cover(4, 4, 4), 0);
  EXPECT_LT(fill(), before);
  // The pause button does the same.
  click("btnPause");
  EXPECT_TRUE(has("PausedClip"));
}

TEST_F(PuzzleModuleTest, TheSoundSwitchSurvivesAPauseButNotTheMoreGamesPage) {
  startModule();
  // In the menu, before any game, a pause and resume bring full volume back.
  harness->notify("qfwGamePausing");
  EXPECT_DOUBLE_EQ(qf::SoundMixer::volume(), 0);
  harness->notify("qfwGameResumed");
  EXPECT_DOUBLE_EQ(qf::SoundMixer::volume(), 1);

  startGame();
  click("btnMute");
  EXPECT_DOUBLE_EQ(at("btnMute").alpha, 0.6);
  EXPECT_DOUBLE_EQ(qf::SoundMixer::volume(), 0);
  // Resuming goes by the switch: with the sound turned off, the volume stays at 0.
  harness->notify("qfwGamePausing");
  harness->notify("qfwGameResumed");
  EXPECT_DOUBLE_EQ(qf::SoundMixer::volume(), 0);
  harness->notify("qfwMoreGamesShowing");
  harness->notify("qfwMoreGamesDismissed");
  EXPECT_DOUBLE_EQ(qf::SoundMixer::volume(), 1);
  // Two clicks bring the switch back to where it stood. Ending at 0.6 shows that it was still off
  // after the page, although the mixer had gone to full volume.
  click("btnMute");
  click("btnMute");
  EXPECT_DOUBLE_EQ(at("btnMute").alpha, 0.6);
  // A new game turns the switch back on.
  click("btnExit");
  startGame();
  EXPECT_DOUBLE_EQ(at("btnMute").alpha, 1);
  EXPECT_DOUBLE_EQ(qf::SoundMixer::volume(), 1);
}

TEST_F(PuzzleModuleTest, TheHostsPauseIsIgnoredWhileTheMoreGamesPageShows) {
  startModule();
  std::size_t from = traffic().size();
  harness->notify("qfwMoreGamesShowing");
  EXPECT_EQ(traffic(from), (Lines{"message qfRemoveAd"}));
  EXPECT_DOUBLE_EQ(qf::SoundMixer::volume(), 0);
  harness->notify("qfwGamePausing");
  EXPECT_FALSE(has("PausedClip"));
  EXPECT_DOUBLE_EQ(stage.frameRate(), 30);
  // The resume notice is passed over too, so the volume stays at 0 until the page itself is
  // dismissed.
  harness->notify("qfwGameResumed");
  EXPECT_DOUBLE_EQ(qf::SoundMixer::volume(), 0);
  harness->notify("qfwMoreGamesDismissed");
  EXPECT_DOUBLE_EQ(qf::SoundMixer::volume(), 1);
  EXPECT_EQ(traffic(from), (Lines{"message qfRemoveAd", "message qfShowAd 130,150"}));
}

TEST_F(PuzzleModuleTest, APauseDuringTheSlideHoldsTheGameFromItsStart) {
  startModule();
  click("btnStart");
  advance(200);
  harness->notify("qfwGamePausing");
  // The slide goes on under the pause, at the lower frame rate, so it gets far more than its usual
  // half second.
  advance(2000);
  ASSERT_EQ(main().currentLabel(), "main");
  EXPECT_TRUE(has("PausedClip"));
  EXPECT_DOUBLE_EQ(qf::SoundMixer::volume(), 0);
  EXPECT_DOUBLE_EQ(cover(1, 1, 1), 1);
  // The game begins already held: the bar has not lost a tick and no life is gone, although two
  // seconds have passed.
  EXPECT_DOUBLE_EQ(fill(), 1);
  for (int n = 1; n <= 10; ++n) EXPECT_DOUBLE_EQ(lifeCover(n), 0);
  picture("paused_at_start");
  harness->notify("qfwGameResumed");
  EXPECT_DOUBLE_EQ(qf::SoundMixer::volume(), 1);
  advance(340);
  EXPECT_DOUBLE_EQ(cover(1, 1, 1), 0);
  EXPECT_LT(fill(), 1);
}

TEST_F(PuzzleModuleTest, APauseAfterGameOverLeavesTheBoardsAsTheyAre) {
  startModule();
  startGame();
  for (int i = 0; i < 11; ++i) click("rubish");
  advance(1000);
  harness->notify("qfwGamePausing");
  EXPECT_TRUE(has("PausedClip"));
  EXPECT_DOUBLE_EQ(stage.frameRate(), 5);
  harness->notify("qfwGameResumed");
  // Covers open within 340 ms after a normal resume, so 400 ms would show them opening. After a
  // game over they stay closed at alpha 0.7.
  advance(400);
  EXPECT_FALSE(has("PausedClip"));
  EXPECT_DOUBLE_EQ(cover(1, 1, 1), 1);
  EXPECT_DOUBLE_EQ(at(cell(1, 1, 1) + ".masker").alpha, 0.7);
  capture.clear();
  click(cell(1, 1, 1));
  EXPECT_EQ(sounds(), Lines{});
}

TEST_F(PuzzleModuleTest, TheQuitButtonHandsTheEndToTheHost) {
  startModule();
  std::size_t from = traffic().size();
  // The module only asks; the single message is all it sends.
  click("btnQuit");
  EXPECT_EQ(traffic(from), (Lines{"message qfRequestQuitGame"}));
}

// A part the game binds, taken from the art as it comes on screen: its
// holder, placed on the top-level object, and the part itself (the holder
// or one of its children).
struct LostPart {
  const char* holder;
  const char* part;
};

class PuzzleLostPartTest : public PuzzleModuleTest, public ::testing::WithParamInterface<LostPart> {
protected:
  // Renames the part when its holder is placed, so the code that binds it finds none.
  void loseOnPlacing(const LostPart& lost) {
    // The listener outlives this call, so it captures the case by value. ADDED bubbles up to main,
    // which is why the target's name is compared with the holder's.
    main().on(qf::Event::ADDED, [lost](qf::Event& e) {
      auto* added = dynamic_cast<qf::DisplayObject*>(e.target());
      if (!added || added->name != lost.holder) return;
      qf::DisplayObject* part = added;
      // Both names are C strings, so one is made a std::string to compare the text and not the
      // pointers.
      if (std::string(lost.part) != lost.holder) {
        auto* holder = dynamic_cast<qf::DisplayObjectContainer*>(added);
        part = holder ? holder->getChildByName(lost.part).get() : nullptr;
      }
      if (part) part->name = "lost";
    });
  }
};

TEST_P(PuzzleLostPartTest, StopsTheScreenWithAnErrorNamingThePart) {
  const LostPart& lost = GetParam();
  startModule();
  // Must be in place before the click, since the slide's own art is placed as soon as it starts.
  loseOnPlacing(lost);
  click("btnStart");
  // Covers the half-second slide and the start of the game, so the same wait serves parts of
  // either screen.
  advance(600);
  std::vector<std::string> errors = capture.texts("error");
  // Exactly one error: the screen stops at the first part it cannot bind and does not go on to
  // report others.
  ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
  EXPECT_NE(errors[0].find("has no child \"" + std::string(lost.part) + "\""), std::string::npos) << errors[0];
}

INSTANTIATE_TEST_SUITE_P(GameAndSlide, PuzzleLostPartTest,
                         ::testing::Values(LostPart{"timing", "timing"}, LostPart{"timing", "scaler"},
                                           LostPart{"rubish", "hide7"}, LostPart{"gr3_btn_4_4", "gr3_btn_4_4"},
                                           LostPart{"mcGameOver", "btnClose"}, LostPart{"bc", "side2"}),
                         [](const ::testing::TestParamInfo<LostPart>& info) {
                           // Gives names such as timing_scaler. GoogleTest needs them unique and
                           // made of letters, digits and underscores.
                           return std::string(info.param.holder) + "_" + info.param.part;
                         });

} // namespace

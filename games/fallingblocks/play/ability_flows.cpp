// The play screen's input: the pointer over the board, presses in the idle
// state, and the six abilities from the first press to the hand-back to the
// rules. An ability is charged on the frame after its confirming press.
#include "game_board_visuals.hpp"

#include "play_layout.hpp"

#include "qf/input_events.hpp"

#include <cmath>

namespace fallingblocks {

namespace {

constexpr int MAGNET_SIZE = 128;
// Where the left magnet stops; the right one mirrors it, 4 pixels from the other edge.
constexpr double MAGNET_REST_X = 4;

// The edges themselves count as outside, so a point that passes gives a cell offset from 0 up to
// below the board's size.
bool isInsidePlayfield(double x, double y) {
  return x > PLAYFIELD_X && x < PLAYFIELD_X + BOARD_WIDTH && y > PLAYFIELD_Y && y < PLAYFIELD_Y + BOARD_HEIGHT;
}

// Turns a found sprite into a shared owner, so a chosen rock stays alive even after the board
// drops it. Null stays null.
std::shared_ptr<BlockSprite> held(BlockSprite* sprite) {
  return sprite ? std::static_pointer_cast<BlockSprite>(sprite->shared_from_this()) : nullptr;
}

} // namespace

void GameBoardVisuals::activeBlocksMouseMove(const qf::MouseEvent& event) {
  if (!mouseBlocks_) return;
  if (isInsidePlayfield(event.stageX, event.stageY)) {
    int col = int((event.stageX - PLAYFIELD_X) / BLOCK_WIDTH), row = int((event.stageY - PLAYFIELD_Y) / BLOCK_HEIGHT);
    kit_.cursor.setState(board.getBlockType(row, col) != BLOCK_TYPE_EMPTY ? Cursor::STATE_HAND : Cursor::STATE_NORMAL);
    // Pointing at a cell also sets the board's cursor, which the click handlers read; -1, -1 means
    // no cell.
    pointAt(row, col);
  } else {
    kit_.cursor.setState(Cursor::STATE_NORMAL);
    pointAt(-1, -1);
  }
}

// The pointer may have moved while the rocks took no input: the cell is
// taken again from the tracker.
void GameBoardVisuals::displayCursorUpdate() {
  int x = kit_.cursor.getScreenX(), y = kit_.cursor.getScreenY();
  if (!isInsidePlayfield(x, y)) {
    pointAt(-1, -1);
    return;
  }
  int col = (x - PLAYFIELD_X) / BLOCK_WIDTH, row = (y - PLAYFIELD_Y) / BLOCK_HEIGHT;
  kit_.cursor.setState(board.getBlockType(row, col) != BLOCK_TYPE_EMPTY ? Cursor::STATE_HAND : Cursor::STATE_NORMAL);
  pointAt(row, col);
}

// Leaving the rocks for the background clears the pointed cell.
void GameBoardVisuals::bgMouseOver() {
  kit_.cursor.setState(Cursor::STATE_NORMAL);
  pointAt(-1, -1);
}

void GameBoardVisuals::activeBlocksMouseClick(const qf::MouseEvent& event) {
  if (!mouseBlocks_ || !isInsidePlayfield(event.stageX, event.stageY)) return;
  int col = int((event.stageX - PLAYFIELD_X) / BLOCK_WIDTH), row = int((event.stageY - PLAYFIELD_Y) / BLOCK_HEIGHT);
  // Must come before the state is handled: processClickAbility takes its cell from the board's
  // cursor, not from the event.
  pointAt(row, col);
  if (boardState == BOARD_STATE_IDLE) {
    // The pointed group may differ from the one lit up, so the highlight is brought up to date
    // before the press acts on it.
    if (groupHighlighted_ != board.selectedGroup()) highlightGroup(board.selectedGroup());
    press(row, col);
  } else if (boardState == BOARD_STATE_USING_ABILITY) {
    processClickAbility();
  }
}

// Handles a press while an ability is chosen. It gathers the rocks and sets action when the choice
// is complete; the run methods then charge and carry it out. Presses after that confirmation are
// ignored.
void GameBoardVisuals::processClickAbility() {
  if (action || waitForAbilityToComplete_) return;
  int row = board.cursorRow(), col = board.cursorCol();
  auto sprite = held(findBlockSprite(row, col));
  switch (selectedAbility) {
  case ABILITY_REMOVE_BLOCK: {
    if (!sprite) return;
    abBlock1_ = sprite;
    int type = board.getBlockType(row, col);
    // Noted before the target is lowered, so the completion sound marks the change from open to
    // reached: a target going from 1 to 0 plays it, one already at 0 does not.
    bool open = blocksTarget[std::size_t(type)] > 0;
    blocksLeftPanel_->removedBlocks(type, 1);
    lowerTarget(type, 1);
    board.removeBlockAt(row, col);
    if (open && blocksTarget[std::size_t(type)] == 0) {
      kit_.host.playSfx(PlayHost::FX_COLOR_COMPLETED);
      if (targetsReached()) {
        // The removal just changed the board, so groups are computed afresh before they are
        // counted.
        board.computeBlockGroups();
        if (board.countGroupsAvailableForRemoval() > 0) {
          blocksLeftPanel_->allCompleted();
          letsGlow(true);
        }
        kit_.host.playSfx(PlayHost::FX_TARGETSREACHED);
      }
    }
    action = true;
    break;
  }
  case ABILITY_SWAP_TWO_BLOCKS:
    if (!sprite) return;
    // A first press selects a rock, a second on the same rock takes the choice back, and one on
    // another rock confirms the swap.
    if (!abBlock1_) {
      abBlock1_ = sprite;
      abBlock1_->setState(BlockSprite::STATE_SELECTED);
      kit_.host.playSfx(PlayHost::FX_BLOCK_SELECTED);
      abilityActivePanel_->drawHelp(selectedAbility, 1);
    } else if (sprite == abBlock1_) {
      abBlock1_->setState(BlockSprite::STATE_IDLE);
      abBlock1_.reset();
      abilityActivePanel_->drawHelp(selectedAbility, 0);
    } else {
      abBlock1_->setState(BlockSprite::STATE_IDLE);
      abBlock2_ = sprite;
      action = true;
    }
    blocksMoving_ = true;
    highlightAbilityBlocks();
    break;
  case ABILITY_SLIDE_LINE:
    // Pressing another rock moves the choice to its row; pressing the same one changes nothing.
    // The slide is confirmed by an arrow through chooseDirection, so action is not set here.
    if (!sprite || sprite == abBlock1_) return;
    abBlock1_ = sprite;
    slideRow_ = row;
    clearHighlights();
    abilityActivePanel_->drawHelp(selectedAbility, 1);
    showMoveArrows(row);
    kit_.host.playSfx(PlayHost::FX_BLOCK_SELECTED);
    break;
  // Needs no rock: a press anywhere in the playfield confirms it.
  case ABILITY_SHUFFLE_BOARD: action = true; break;
  case ABILITY_REMOVE_ALL_BLOCKS_FROM_COLOR:
    if (!sprite) return;
    abBlock1_ = sprite;
    clearHighlights();
    blocksMoving_ = true;
    action = true;
    break;
  default: break;
  }
}

// Clears what an earlier ability may have left, so choices start empty, then opens the input that
// fits: magnets for the tilt, presses on the rocks for the others.
void GameBoardVisuals::processUsingAbilityStateIn() {
  abilityPanelY_ = -2 * abilityPanel_->height();
  abilityActivePanelY_ = 0;
  abilityActivePanel_->drawHelp(selectedAbility, 0);
  // A slide-out still running ends here: the magnets go at once.
  if (magnetsOut_) removeMagnets();
  magnetsOut_ = false;
  abBlock1_.reset();
  abBlock2_.reset();
  moveBlocks_.clear();
  moveDir_ = 0;
  if (selectedAbility == ABILITY_TILT_BOARD)
    showTiltArrows();
  else
    mouseBlocks_ = true;
  waitForAbilityToComplete_ = false;
  clearHighlights();
}

void GameBoardVisuals::processUsingAbilityState() {
  switch (selectedAbility) {
  case ABILITY_REMOVE_BLOCK: runRemoveBlock(); break;
  case ABILITY_SWAP_TWO_BLOCKS: runSwap(); break;
  case ABILITY_SLIDE_LINE: runSlide(); break;
  case ABILITY_SHUFFLE_BOARD: runShuffle(); break;
  case ABILITY_TILT_BOARD: runTilt(); break;
  case ABILITY_REMOVE_ALL_BLOCKS_FROM_COLOR: runRemoveColour(); break;
  default: break;
  }
  // While an ability waits it advances its own rocks; the frame's rock
  // updates leave them alone.
  if (waitForAbilityToComplete_) blocksMoving_ = false;
  // The base class step comes last, after the ability has had its turn this frame.
  GameBoard::processUsingAbilityState();
}

// Runs on completion and on cancelling alike, so it must cope with rocks that were not chosen and
// arrows already hidden.
void GameBoardVisuals::processUsingAbilityStateOut() {
  mouseBlocks_ = false;
  kit_.host.playSfx(PlayHost::FX_HELP_SELECTED);
  switch (selectedAbility) {
  case ABILITY_SWAP_TWO_BLOCKS:
  case ABILITY_REMOVE_BLOCK:
  case ABILITY_REMOVE_ALL_BLOCKS_FROM_COLOR:
    if (abBlock1_) {
      abBlock1_->setState(BlockSprite::STATE_IDLE);
      blocksMoving_ = true;
    }
    abBlock1_.reset();
    abBlock2_.reset();
    break;
  case ABILITY_SLIDE_LINE:
    hideMoveArrows();
    moveBlocks_.clear();
    moveDir_ = 0;
    break;
  case ABILITY_TILT_BOARD:
    moveDir_ = 0;
    // The magnets are not removed here: this flag lets hideTiltArrows slide them out over the
    // following frames.
    magnetsOut_ = true;
    break;
  case ABILITY_SHUFFLE_BOARD: moveBlocks_.clear(); break;
  default: break;
  }
  abilityPanelY_ = 0;
  abilityActivePanelY_ = -BAND_HEIGHT;
  clearHighlights();
}

bool GameBoardVisuals::cancelAllowed() const {
  // Once confirmed, an ability runs to its end: cancelling then would leave
  // it unpaid, or rocks hanging over holes.
  return boardState == BOARD_STATE_USING_ABILITY && !action && !waitForAbilityToComplete_ && moveDir_ == 0;
}

// Goes back to idle without charging, since nothing was confirmed yet.
void GameBoardVisuals::cancelAbility() {
  if (!cancelAllowed()) return;
  requestState(BOARD_STATE_IDLE);
  helpPanel_->resetRequestedHelp();
}

// Takes the direction from an arrow or magnet, -1 for left. It is refused while magnets slide out
// or an ability runs, and a slide also needs a chosen rock. For the tilt the magnet on the far
// side is hidden, so the one pulling remains.
void GameBoardVisuals::chooseDirection(int dir) {
  if (magnetsOut_ || boardState != BOARD_STATE_USING_ABILITY || waitForAbilityToComplete_) return;
  if (selectedAbility == ABILITY_SLIDE_LINE && abBlock1_) {
    moveDir_ = dir;
  } else if (selectedAbility == ABILITY_TILT_BOARD) {
    moveDir_ = dir;
    (dir < 0 ? tiltRight_ : tiltLeft_)->visible = false;
  }
}

void GameBoardVisuals::completeAbility(int nextState) {
  requestState(nextState);
  helpPanel_->resetRequestedHelp();
}

// Moves each rock by one frame and returns whether one is still moving. All are updated even after
// a moving one is found. An empty list returns false, so the ability ends at once.
bool GameBoardVisuals::advanceAll(const std::vector<BlockSprite*>& sprites) {
  bool moving = false;
  for (auto* sprite : sprites) {
    if (sprite->update(step_))
      moving = true;
    else
      sprite->getImpact();
  }
  return moving;
}

// Two phases, as in the swap, slide and shuffle: the frame after the press charges and sets the
// wait flag, and later frames advance the rock until its update returns false. The rules' board
// lost the rock at the press; abBlock1_ keeps the sprite for its animation.
void GameBoardVisuals::runRemoveBlock() {
  if (waitForAbilityToComplete_) {
    if (!abBlock1_->update(step_)) completeAbility(BOARD_STATE_BLOCKS_FALLING);
  } else if (action) {
    clearHighlights();
    chargeAbility(ABILITY_REMOVE_BLOCK);
    waitForAbilityToComplete_ = true;
    action = false;
  }
}

void GameBoardVisuals::runSwap() {
  if (waitForAbilityToComplete_) {
    // Both updates are stored first: joined in one condition, the second could be skipped and its
    // rock would lag.
    bool first = abBlock1_->update(step_), second = abBlock2_->update(step_);
    // A swap leaves no holes, so it goes back to idle and not to falling.
    if (!first && !second) completeAbility(BOARD_STATE_IDLE);
  } else if (action) {
    // The board is swapped while the sprites still report their old cells; swapTwoBlocks comes
    // after.
    board.swapBlocks(abBlock1_->getRow(), abBlock1_->getCol(), abBlock2_->getRow(), abBlock2_->getCol());
    swapTwoBlocks();
    clearHighlights();
    chargeAbility(ABILITY_SWAP_TWO_BLOCKS);
    waitForAbilityToComplete_ = true;
    action = false;
  }
}

void GameBoardVisuals::runSlide() {
  if (waitForAbilityToComplete_) {
    if (!advanceAll(moveBlocks_)) completeAbility(BOARD_STATE_BLOCKS_FALLING);
  } else if (moveDir_ != 0) {
    clearHighlights();
    hideMoveArrows();
    chargeAbility(ABILITY_SLIDE_LINE);
    // Uses moveDir_ before it is cleared two lines below; the wait flag then blocks cancelling and
    // new directions.
    moveBlocksInRow(slideRow_, moveDir_);
    waitForAbilityToComplete_ = true;
    moveDir_ = 0;
    kit_.host.playSfx(PlayHost::FX_SLIDE);
  } else if (abBlock1_) {
    animateMoveArrows();
  }
}

void GameBoardVisuals::runShuffle() {
  if (waitForAbilityToComplete_) {
    std::vector<BlockSprite*> all;
    for (const auto& child : activeBlocks_->children()) all.push_back(static_cast<BlockSprite*>(child.get()));
    if (!advanceAll(all)) completeAbility(BOARD_STATE_BLOCKS_FALLING);
  } else if (action) {
    // The board shuffles itself first and returns its swaps, which the sprites then repeat.
    setBlocksShuffle(board.shuffleBoard(random));
    chargeAbility(ABILITY_SHUFFLE_BOARD);
    waitForAbilityToComplete_ = true;
    action = false;
  }
}

// Has no waiting phase: it removes, charges and asks for the falling state in one frame.
void GameBoardVisuals::runRemoveColour() {
  if (!action) return;
  // Read before the removal, after which the cell would no longer tell the type.
  int type = board.getBlockType(abBlock1_->getRow(), abBlock1_->getCol());
  int removed = removeAllBlocksType(type);
  requestState(BOARD_STATE_BLOCKS_FALLING);
  blocksLeftPanel_->removedBlocks(type, removed);
  helpPanel_->resetRequestedHelp();
  chargeAbility(ABILITY_REMOVE_ALL_BLOCKS_FROM_COLOR);
  action = false;
}

// The magnets glide in each frame whether or not a side is chosen. The frame that sees a direction
// charges; the next one tilts the board and finishes.
void GameBoardVisuals::runTilt() {
  slideTiltArrowsIn();
  tiltLeft_->drawMagneticFields(0);
  tiltRight_->drawMagneticFields(1);
  if (waitForAbilityToComplete_) {
    tiltLeft_->enableDrawMF(true);
    tiltRight_->enableDrawMF(true);
    // The rules move the rocks first and list the moves; each sprite is looked up by its old
    // column and sent to its new one.
    for (const SidewaysMove& move : tiltBoardFully(moveDir_))
      if (auto* sprite = findBlockSprite(move.row, move.fromCol))
        place(*sprite, move.row, move.toCol, true, BlockSprite::MOTION_FALL);
    abilityPanelY_ = 0;
    abilityActivePanelY_ = -BAND_HEIGHT;
    moveTiltBlocks();
    // Cleared in this same frame, unlike in the other abilities: processUsingAbilityState then
    // leaves blocksMoving_ alone, and the rocks are not waited for here.
    waitForAbilityToComplete_ = false;
    moveDir_ = 0;
    completeAbility(BOARD_STATE_BLOCKS_FALLING);
    magnetsOut_ = true;
  } else if (moveDir_ != 0) {
    chargeAbility(ABILITY_TILT_BOARD);
    waitForAbilityToComplete_ = true;
    tiltLeft_->enableDrawMF(true);
    tiltRight_->enableDrawMF(true);
  }
}

void GameBoardVisuals::showMoveArrows(int row) {
  moveLeft_->x = -2;
  moveRight_->x = SCREEN_WIDTH + 2 - moveRight_->width();
  moveLeft_->y = moveRight_->y = PLAYFIELD_Y + BLOCK_HEIGHT * row;
  for (auto& arrow : {moveLeft_, moveRight_}) {
    arrow->visible = true;
    arrow->alpha = 1;
    scoreBoard_->addChild(arrow);
  }
  moveDir_ = 0;
}

// Called both when a slide starts and when the state ends, hence the check that an arrow still has
// a parent.
void GameBoardVisuals::hideMoveArrows() {
  for (auto& arrow : {moveLeft_, moveRight_}) {
    arrow->visible = false;
    if (arrow->parent()) scoreBoard_->removeChild(arrow.get());
  }
}

void GameBoardVisuals::animateMoveArrows() {
  double leftBase = -2, rightBase = SCREEN_WIDTH + 2 - moveRight_->width();
  if (!moveLeft_->isMouseOver() && !moveRight_->isMouseOver()) moveLeft_->alpha = moveRight_->alpha = 1;
  // The offset swings between about 0 and 4 pixels, a quarter pixel for a step of 1, so one way
  // takes 16 such steps. The direction is set by the end that was passed, not flipped, so
  // overshooting cannot trap it.
  moveLROffset_ += step_ / moveLROffsetDir_;
  if (moveLROffset_ < 0)
    moveLROffsetDir_ = 4;
  else if (moveLROffset_ > 4)
    moveLROffsetDir_ = -4;
  if (moveLeft_->isMouseOver()) {
    moveLeft_->x = leftBase;
    moveLeft_->alpha = 1;
    // The arrow not pointed at fades by a tenth for a step of 1; full opacity returns when the
    // pointer is over neither.
    moveRight_->alpha -= 0.1 * step_;
  } else {
    moveLeft_->x = leftBase + moveLROffset_;
  }
  if (moveRight_->isMouseOver()) {
    moveRight_->x = rightBase;
    moveRight_->alpha = 1;
    moveLeft_->alpha -= 0.1 * step_;
  } else {
    moveRight_->x = rightBase - moveLROffset_;
  }
}

void GameBoardVisuals::moveBlocksInRow(int row, int dir) {
  board.shiftBlocksRow(row, dir);
  // Sprites are collected before one moves: looking them up during the moves could find a rock
  // already put in the next column.
  std::vector<std::pair<int, BlockSprite*>> collected;
  moveBlocks_.clear();
  for (int col = 0; col < BOARD_COLS; ++col)
    if (auto* sprite = findBlockSprite(row, col)) {
      collected.emplace_back(col, sprite);
      moveBlocks_.push_back(sprite);
    }
  for (auto [col, sprite] : collected) {
    int to = col + dir;
    if (to < 0) {
      // A rock leaving on the left is first set just outside the right edge and then eased in:
      // with dir -1, column 0 goes to BOARD_COLS and on to BOARD_COLS - 1.
      place(*sprite, row, BOARD_COLS, false);
      to = BOARD_COLS - 1;
    } else if (to >= BOARD_COLS) {
      place(*sprite, row, -1, false);
      to = 0;
    }
    place(*sprite, row, to, true, BlockSprite::MOTION_EASE);
  }
}

// Starts both magnets just off the screen's sides, from where slideTiltArrowsIn brings them in.
void GameBoardVisuals::showTiltArrows() {
  magnetsOut_ = false;
  tiltLeft_->x = -MAGNET_SIZE;
  tiltRight_->x = SCREEN_WIDTH;
  tiltLeft_->y = tiltRight_->y = (SCREEN_HEIGHT - MAGNET_SIZE) / 2;
  for (auto& magnet : {tiltLeft_, tiltRight_}) {
    magnet->clearMagneticFields();
    magnet->visible = true;
    scoreBoard_->addChild(magnet);
  }
  moveDir_ = 0;
}

void GameBoardVisuals::slideTiltArrowsIn() {
  if (tiltLeft_->x < MAGNET_REST_X) {
    // Covers half the remaining way for a step of 1: from -128 it moves 66 to -62, then 33 to -29.
    // Below a quarter pixel it snaps to rest, as halving alone would not arrive.
    double d = std::abs(MAGNET_REST_X - tiltLeft_->x) / 2 * step_;
    // A long frame would carry the magnet past its rest: it stops there.
    tiltLeft_->x = d < 0.25 ? MAGNET_REST_X : std::min(tiltLeft_->x + d, MAGNET_REST_X);
  }
  // Mirrors the left magnet: at -128 the right one is just off screen, at 4 it rests 4 pixels
  // inside.
  tiltRight_->x = SCREEN_WIDTH - MAGNET_SIZE - tiltLeft_->x;
}

void GameBoardVisuals::hideTiltArrows(double step) {
  if (!magnetsOut_) return;
  // Leaves at a quarter of the remaining way, slower than it came: from 4 the first move is 132 /
  // 4 = 33.
  double d = std::abs(tiltLeft_->x + MAGNET_SIZE) / 4 * step;
  if (d < 0.25) {
    removeMagnets();
    magnetsOut_ = false;
  } else {
    tiltLeft_->x -= d;
  }
  tiltRight_->x = SCREEN_WIDTH - MAGNET_SIZE - tiltLeft_->x;
}

// Leaves magnetsOut_ as it is; both callers clear it themselves.
void GameBoardVisuals::removeMagnets() {
  for (auto& magnet : {tiltLeft_, tiltRight_}) {
    magnet->visible = false;
    magnet->enableDrawMF(false);
    if (magnet->parent()) scoreBoard_->removeChild(magnet.get());
  }
}

void GameBoardVisuals::moveTiltBlocks() {
  bool landed = false;
  for (const auto& child : activeBlocks_->children()) {
    auto& sprite = static_cast<BlockSprite&>(*child);
    if (!sprite.update(step_)) countLanding(sprite, landed);
  }
  // One sound for the frame, however many rocks landed, louder when the screen shakes harder.
  if (landed) kit_.host.playSfx(PlayHost::FX_HIT_MAX, int(60 + shakeScreenStrength_));
}

// Replays the swaps in the board's order, since a later swap may name a cell an earlier one
// filled.
void GameBoardVisuals::setBlocksShuffle(const std::vector<CellSwap>& swaps) {
  for (const CellSwap& swap : swaps) {
    auto* first = findBlockSprite(swap.row, swap.col);
    // Both sprites are found before either is placed, or the second lookup could return the first
    // rock. An empty cell gives null and the other rock moves alone.
    auto* second = findBlockSprite(swap.row2, swap.col2);
    if (first) place(*first, swap.row2, swap.col2, true, BlockSprite::MOTION_EASE);
    if (second) place(*second, swap.row, swap.col, true, BlockSprite::MOTION_EASE);
  }
}

} // namespace fallingblocks

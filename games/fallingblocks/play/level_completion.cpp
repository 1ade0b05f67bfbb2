// The play screen in LEVEL_COMPLETED: the panel slides in, the seconds left
// become coins (one a frame), the empty cells points (five a frame), the
// player confirms, the panel slides out, the rocks slide off to the left and
// the next level is set up.
#include "game_board_visuals.hpp"

#include "play_layout.hpp"

namespace fallingblocks {

void GameBoardVisuals::processLevelCompletedStateIn() {
  bonusTime_ = time;
  levelFinished_ = false;
  levelCompleted_->show(language(), level + 1, boardEmpty, time < 1000);
  blocksLeftPanel_->finishCompleted();
  screen_->addChild(levelCompleted_);
  kit_.host.playSfx(PlayHost::FX_LEVEL_COMPLETED);
  startFlashingLevel();
  letsGlow(false);
  ageLatestCombo();
  kit_.host.playMsx(PlayHost::MUSIC_INGAME);
  pauseButton_->visible = false;
}

void GameBoardVisuals::processLevelCompletedState() {
  int n = levelCompleted_->getState() == 2 ? 1 : 5;
  for (int i = 0; i < n; ++i) {
    int event = addBonusCompletedLevel();
    if (!levelFinished_) levelFinished_ = levelCompleted_->update(step_, event);
    if (event == LevelCompleted::EVENT_SECOND && time > 1000) break;
  }
  if (!levelFinished_) return;
  action = true;
  GameBoard::processLevelCompletedState();
}

void GameBoardVisuals::processLevelCompletedStateOut() {
  if (levelCompleted_->parent()) screen_->removeChild(levelCompleted_.get());
}

int GameBoardVisuals::addBonusCompletedLevel() {
  switch (levelCompleted_->getState()) {
  case 1:
    if (bonusTime_ < 1000) return LevelCompleted::EVENT_NONE;
    if (time >= 1000) {
      addCoins(boardEmpty ? BONUS_COINS_TIME_EMPTY_BOARD : BONUS_COINS_TIME);
      time -= 1000;
      if (time < 1000) {
        flashEmptyBlocks();
        kit_.host.playSfx(PlayHost::FX_COLOR_COMPLETED);
      }
      kit_.host.playSfx(PlayHost::FX_BONUS);
      return LevelCompleted::EVENT_SECOND;
    }
    if (fillNextEmptyBlock()) {
      addScore(boardEmpty ? BONUS_POINTS_CELL_EMPTY_BOARD : BONUS_POINTS_CELL);
      kit_.host.playSfx(PlayHost::FX_BONUS);
      return LevelCompleted::EVENT_CELL;
    }
    kit_.host.stopSfx(PlayHost::FX_BONUS);
    return LevelCompleted::EVENT_NONE;
  case 4: moveBlocksAway(); return LevelCompleted::EVENT_SECOND;
  case 5:
    if (blocksMoving_) return LevelCompleted::EVENT_NONE;
    removeAllActiveBlocks();
    return LevelCompleted::EVENT_SECOND;
  default: return LevelCompleted::EVENT_NONE;
  }
}

bool GameBoardVisuals::fillNextEmptyBlock() {
  for (int row = 0; row < BOARD_ROWS; ++row)
    for (int col = 0; col < BOARD_COLS; ++col)
      if (board.getBlockType(row, col) == BLOCK_TYPE_EMPTY) {
        board.setBlockType(row, col, BLOCK_TYPE_GREY);
        return true;
      }
  return false;
}

void GameBoardVisuals::moveBlocksAway() {
  for (int row = 0; row < BOARD_ROWS; ++row)
    for (int col = 0; col < BOARD_COLS; ++col) {
      if (auto* sprite = findBlockSprite(row, col)) place(*sprite, row, -1, true, BlockSprite::MOTION_FALL);
      board.setBlockType(row, col, BLOCK_TYPE_EMPTY);
    }
  boardEmpty = true;
  blocksMoving_ = true;
}

void GameBoardVisuals::removeAllActiveBlocks() {
  activeBlocks_->removeChildren();
  removedBlocks_->removeChildren();
  comboPanel_->removeChildren();
  for (auto& slot : comboLabels_) slot.reset();
  spriteAt_.fill(nullptr);
}

void GameBoardVisuals::startFlashingLevel() { fillFlash({{0, 0, double(BOARD_WIDTH), double(BOARD_HEIGHT)}}, 0.75); }

void GameBoardVisuals::flashEmptyBlocks() {
  std::vector<qf::Rect> rects;
  for (int row = 0; row < BOARD_ROWS; ++row)
    for (int col = 0; col < BOARD_COLS; ++col)
      if (board.getBlockType(row, col) == BLOCK_TYPE_EMPTY)
        rects.push_back({col * double(BLOCK_WIDTH), row * double(BLOCK_HEIGHT), 40, 40});
  fillFlash(rects, 1);
}

} // namespace fallingblocks

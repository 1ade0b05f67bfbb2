// The play screen's combo popups, the glow of a level whose targets are
// met, and the restore of a saved game onto the screen.
#include "game_board_visuals.hpp"

#include "play_layout.hpp"

#include <algorithm>
#include <cmath>

namespace fallingblocks {

// The reward grows in steps of three rocks because k is a whole number: 7 rocks give k = 2 and pay
// 14 times the rate, while fewer than 3 pay nothing.
void GameBoardVisuals::showCombo(int n, bool colourDone, bool higherRate, int type) {
  int k = n / 3;
  int coinsWon = n * k * (higherRate ? BONUS_COINS_COMBO_TARGET : BONUS_COINS_COMBO);
  int pointsWon = n * k * (higherRate ? BONUS_POINTS_COMBO_TARGET : BONUS_POINTS_COMBO);
  auto flag = [](bool on) { return on ? "true" : "false"; };
  // The key holds each argument the drawing depends on. Anything new that changes the picture must
  // join it, or the cache would hand back a picture with the wrong text.
  std::string key =
      "C" + std::to_string(n) + "," + flag(colourDone) + "," + flag(higherRate) + "," + std::to_string(type);
  auto picture = combos_.get(key, [&] {
    std::vector<std::string> lines = {"+" + std::to_string(coinsWon) + " |COI",
                                      "+" + std::to_string(pointsWon) + " pts"};
    if (colourDone) {
      std::string rock = "|BM" + std::to_string(type) + "|CKM +";
      lines.push_back(rock + std::to_string(BONUS_COINS_COLOR) + " |COI");
      lines.push_back(rock + std::to_string(BONUS_POINTS_COLOR) + " pts");
    }
    const Font &font = kit_.labels.fonts.get(FONT_75);
    auto drawn =
        std::make_shared<qf::BitmapData>(std::max(1, getMaxWidth(lines, font)), 22 * int(lines.size()), true, 0);
    for (std::size_t i = 0; i < lines.size(); ++i) font.draw(lines[i], *drawn, 0, 22 * int(i));
    return drawn;
  });
  auto label = std::make_shared<qf::Bitmap>(picture);
  label->name = "NEW";
  label->alpha = colourDone ? 8 : 4;
  // Must run before the new label joins the panel, so that the name NEW belongs to one child at a
  // time.
  ageLatestCombo();
  label->x = std::max(0.0, std::trunc(kit_.cursor.getScreenX() - label->width() / 2));
  label->y = kit_.cursor.getScreenY() - label->height();
  // Reuses an emptied slot first, so the list grows only when all slots are taken.
  auto slot = std::find(comboLabels_.begin(), comboLabels_.end(), nullptr);
  if (slot == comboLabels_.end())
    comboLabels_.push_back(label);
  else
    *slot = label;
  comboPanel_->addChild(label);
}

void GameBoardVisuals::ageLatestCombo() {
  if (auto latest = comboPanel_->getChildByName("NEW")) latest->name = "OLD";
}

// Staggers the pulse: successive coloured cells start at 0, 0.1 and so on up to 0.6, then at 0
// again. Other cells are skipped without using up a phase.
void GameBoardVisuals::letsGlow(bool on) {
  double phase = 0;
  for (int row = 0; row < BOARD_ROWS; ++row)
    for (int col = 0; col < BOARD_COLS; ++col) {
      if (!isColour(board.getBlockType(row, col))) continue;
      if (auto *sprite = findBlockSprite(row, col)) sprite->letsGlow(on, phase);
      phase += 0.1;
      if (phase > 0.6) phase = 0;
    }
}

bool GameBoardVisuals::loadGame() {
  if (!GameBoard::loadGame()) {
    // No record: a new game was started instead, as setLevel(0) starts one.
    playerScore_->setValue(score);
    setBackgroundFor(level);
    return false;
  }
  for (int row = 0; row < BOARD_ROWS; ++row)
    for (int col = 0; col < BOARD_COLS; ++col) {
      int type = board.getBlockType(row, col);
      if (type == BLOCK_TYPE_EMPTY) continue;
      // Creates the sprite that the next line looks up and uses without a null check. A restored
      // rock then skips its fade-in.
      blockAdded(row, col, type);
      findBlockSprite(row, col)->skipFadeIn();
    }
  setBackgroundFor(level);
  playerScore_->setValueX(score);
  playerCoins_->setValueX(coins);
  helpPanel_->setHelpAvailable(coins);
  if (targetsReached()) {
    // The groups are computed before they are counted, and the glow comes after the loop above
    // because it needs the sprites.
    board.computeBlockGroups();
    if (board.countGroupsAvailableForRemoval() > 0) letsGlow(true);
  }
  return true;
}

// Leaves the pause button hidden on return.
void GameBoardVisuals::updateForScreenshot() {
  updateLevelLabel();
  updateScoreLabel();
  blocksLeftPanel_->setBlocksLeftToRemove(blocksTarget);
  blocksLeftPanel_->update(100);
  clock_->setValue(time / 1000, 1, false);
  pauseButton_->visible = false;
}

} // namespace fallingblocks

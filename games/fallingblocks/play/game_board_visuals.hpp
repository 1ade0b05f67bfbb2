#pragma once
// The play screen: the rules board given a display. It keeps one rock
// sprite per occupied cell, draws the background, the frame and the
// head-up display, shows the state panels, flashes cells, plays the
// game's sounds, and turns the board's change hooks and state hooks into
// animation. Pointer handlers only record what the next frame acts on.
//
// Its members are spread over four files by concern: layout, frame and
// board hooks (game_board_visuals.cpp), the ability flows and input
// (ability_flows.cpp), combos, glow and restore (combos_restore.cpp), and
// the level-end tally (level_completion.cpp).
#include "ability_panels.hpp"
#include "block_sprite.hpp"
#include "combo_cache.hpp"
#include "counters.hpp"
#include "play_kit.hpp"
#include "play_layout.hpp"
#include "state_panels.hpp"

#include "fallingblocks/logic/game_board.hpp"

#include "qf/display.hpp"
#include "qf/random.hpp"

#include <array>
#include <memory>
#include <vector>

namespace fallingblocks {

class GameBoardVisuals : public GameBoard {
public:
  // `rays` is the platform's random source (the magnets' rays); `combos`
  // the module's one popup cache.
  GameBoardVisuals(PlayKit kit, GameBoardPorts ports, qf::RandomSource& rays, ComboCache& combos);
  ~GameBoardVisuals() override;

  const std::shared_ptr<qf::Sprite>& getScreen() const { return screen_; }
  void setLevel(std::int32_t level);
  void update(double step, double ms);
  bool loadGame() override;
  void updateForScreenshot();
  // The save when the player ends the game from the pause menu: only a
  // quiet board is saved. True when it saved.
  bool saveGameEndRequested() { return saveGameIfQuiet(); }
  bool isPlaying() const;

  // What the shell and the tests look at.
  BlockSprite* findBlockSprite(int row, int col) const;
  const qf::Sprite& activeBlocks() const { return *activeBlocks_; }
  const qf::Sprite& removedBlocks() const { return *removedBlocks_; }
  const qf::Sprite& comboPanel() const { return *comboPanel_; }
  const qf::Sprite& flashing() const { return *flashing_; }
  HelpPanel& helpPanel() const { return *helpPanel_; }
  const AbilityActivePanel& abilityActivePanel() const { return *abilityActivePanel_; }
  const qf::Sprite& abilityPanel() const { return *abilityPanel_; }
  const RollingCounter& playerScore() const { return *playerScore_; }
  const RollingCounter& playerCoins() const { return *playerCoins_; }
  const Clock& clock() const { return *clock_; }
  const BlocksLeftPanel& blocksLeftPanel() const { return *blocksLeftPanel_; }
  const LevelCompleted& levelCompletedPanel() const { return *levelCompleted_; }
  const GameOver& gameOverPanel() const { return *gameOver_; }
  const GetReady& getReadyPanel() const { return *getReady_; }
  const ImageButton& pauseButton() const { return *pauseButton_; }
  const MagnetButton& magnet(int side) const { return side == 0 ? *tiltLeft_ : *tiltRight_; }
  const ImageButton& arrow(int side) const { return side == 0 ? *moveLeft_ : *moveRight_; }
  const qf::Bitmap& background() const { return *backgroundPicture_; }
  const std::shared_ptr<qf::BitmapData>& backgroundFor(int level) const;
  bool isBlocksMoving() const { return blocksMoving_; }
  bool isWaitingForAbility() const { return waitForAbilityToComplete_; }
  int highlightedGroup() const { return groupHighlighted_; }
  int bonusTimeMs() const { return bonusTime_; }
  const Label* levelLabel() const { return playerLevel_.get(); }

protected:
  void blockMoved(int fromRow, int fromCol, int toRow, int toCol, int type) override;
  void blockRemoved(int row, int col) override;
  void blockAdded(int row, int col, int type) override;
  void groupRemoved(int count, int type) override;
  void addScore(int amount) override;
  void addCoins(int amount) override;

  void processIdleStateIn() override;
  void processIdleState() override;
  void processIdleStateOut() override;
  void processFallingBlocksStateIn() override;
  void processFallingBlocksState() override;
  void processLevelSetupStateIn() override;
  void processGetReadyStateIn() override;
  void processGetReadyState() override;
  void processGetReadyStateOut() override;
  void processNoPossibleMovesStateIn() override;
  void processNoPossibleMovesState() override;
  void processNoPossibleMovesStateOut() override;
  void processNoTimeStateIn() override;
  void processNoTimeState() override;
  void processNoTimeStateOut() override;
  void processUsingAbilityStateIn() override;
  void processUsingAbilityState() override;
  void processUsingAbilityStateOut() override;
  void processLevelCompletedStateIn() override;
  void processLevelCompletedState() override;
  void processLevelCompletedStateOut() override;
  void processGameOverState() override;

private:
  // Construction.
  void createBackground();
  void createPlayfield();
  void createGameFrame();
  void createScoreboards();
  void createStuff();
  void createScreen();

  // Frame.
  void updateBlocks(double step);
  void updateScoreboard(double step);
  void animateAbilityPanels(double step);
  void updateCombos(double step);
  void updateFlashing(double step);
  void countLanding(BlockSprite& sprite, bool& landed);

  // Sprites, highlights, layout.
  std::shared_ptr<BlockSprite> newSprite(int type);
  void place(BlockSprite& sprite, int row, int col, bool animate, int kind = BlockSprite::MOTION_FALL);
  void forget(BlockSprite& sprite);
  void clearHighlights();
  void highlightGroup(int group);
  void highlightAbilityBlocks();
  void swapTwoBlocks();
  void updateScoreLabel();
  void updateLevelLabel();
  void setBackgroundFor(int level);
  void startFlashing();
  void fillFlash(const std::vector<qf::Rect>& rects, double opacity);
  void showGameOver(int reasonText);
  void hideGameOver();
  int language() const { return kit_.labels.texts.current().id; }

  // Pointer input and the ability flows.
  void activeBlocksMouseMove(const qf::MouseEvent& event);
  void activeBlocksMouseClick(const qf::MouseEvent& event);
  void bgMouseOver();
  void displayCursorUpdate();
  void processClickIdle();
  void processClickAbility();
  void cancelAbility();
  void moveLeftClick() { chooseDirection(-1); }
  void moveRightClick() { chooseDirection(1); }
  void chooseDirection(int dir);
  bool cancelAllowed() const;
  void runRemoveBlock();
  void runSwap();
  void runSlide();
  void runTilt();
  void runShuffle();
  void runRemoveColour();
  void completeAbility(int nextState);
  void showMoveArrows(int row);
  void hideMoveArrows();
  void animateMoveArrows();
  void moveBlocksInRow(int row, int dir);
  void showTiltArrows();
  void slideTiltArrowsIn();
  void hideTiltArrows(double step);
  void removeMagnets();
  void moveTiltBlocks();
  void setBlocksShuffle(const std::vector<CellSwap>& swaps);
  bool advanceAll(const std::vector<BlockSprite*>& sprites);

  // Combos, glow, restore.
  void showCombo(int n, bool colourDone, bool higherRate, int type);
  void letsGlow(bool on);
  void ageLatestCombo();

  // Level completion.
  int addBonusCompletedLevel();
  bool fillNextEmptyBlock();
  void moveBlocksAway();
  void removeAllActiveBlocks();
  void startFlashingLevel();
  void flashEmptyBlocks();

  PlayKit kit_;
  qf::RandomSource& rays_;
  ComboCache& combos_;

  std::shared_ptr<qf::Sprite> screen_, background_, playfield_, activeBlocks_, removedBlocks_, gameFrame_,
      scoreBoard_, comboPanel_, abilityPanel_;
  std::shared_ptr<qf::Bitmap> backgroundPicture_;
  std::shared_ptr<qf::Sprite> flashing_;
  std::array<std::shared_ptr<qf::BitmapData>, BLOCK_TYPE_COUNT> blockImage_;
  std::shared_ptr<qf::BitmapData> glowImage_;
  std::array<std::shared_ptr<qf::BitmapData>, 9> bgSeq_;
  std::array<BlockSprite*, BOARD_CELLS> spriteAt_{};

  std::shared_ptr<Clock> clock_;
  std::shared_ptr<RollingCounter> playerScore_, playerCoins_;
  std::shared_ptr<BlocksLeftPanel> blocksLeftPanel_;
  std::shared_ptr<Label> playerScoreLabel_, playerLevel_;
  std::shared_ptr<GetReady> getReady_;
  std::shared_ptr<LevelCompleted> levelCompleted_;
  std::shared_ptr<GameOver> gameOver_;
  std::shared_ptr<HelpPanel> helpPanel_;
  std::shared_ptr<AbilityActivePanel> abilityActivePanel_;
  std::shared_ptr<MagnetButton> tiltLeft_, tiltRight_;
  std::shared_ptr<ImageButton> pauseButton_, moveLeft_, moveRight_;

  bool blocksMoving_ = false;
  double shakeScreenStrength_ = 0;
  int groupHighlighted_ = -1;
  bool flashingDone_ = false;
  double step_ = 0, frameTime_ = 0;
  int bonusTime_ = 0;
  double abilityPanelY_ = 0, abilityActivePanelY_ = -BAND_HEIGHT;
  std::vector<std::shared_ptr<qf::Bitmap>> comboLabels_;
  bool mouseBlocks_ = false;
  bool levelFinished_ = false;
  bool endRequested_ = false;

  std::shared_ptr<BlockSprite> abBlock1_, abBlock2_;
  bool waitForAbilityToComplete_ = false;
  int moveDir_ = 0;
  std::vector<BlockSprite*> moveBlocks_;
  bool magnetsOut_ = false;
  double moveLROffset_ = 0, moveLROffsetDir_ = 4;
  int slideRow_ = -1;
};

} // namespace fallingblocks

/*
 * Shows the block game on screen by overriding the hooks of GameBoard and turning its changes into
 * sprites, labels, sounds and music. Each frame, update first moves the sprites, then runs the
 * board state, then animates counters, panels and flashes. The flag blocksMoving_ ties the two
 * sides together: it lets the sprites update, and the falling state waits until it clears. The
 * layer activeBlocks_ owns the sprites in play, while spriteAt_ maps each board cell to its sprite
 * by plain pointer, so both must change together.
 */
#include "game_board_visuals.hpp"

#include "play_layout.hpp"

#include "qf/bitmap.hpp"
#include "qf/graphics.hpp"
#include "qf/input_events.hpp"

#include <algorithm>
#include <cmath>

namespace fallingblocks {

namespace {

// Mixes two backgrounds half and half by painting b over a copy of a; neither source is changed. b
// must be owned by a shared_ptr, as shared_from_this needs one.
std::shared_ptr<qf::BitmapData> combineBG(const qf::BitmapData &a, const qf::BitmapData &b) {
  auto blend = a.clone();
  // Drawn as a child at half opacity: the renderer paints it with that
  // alpha, much faster than a colour transform of every pixel.
  qf::Sprite holder;
  auto over = std::make_shared<qf::Bitmap>(std::const_pointer_cast<qf::BitmapData>(b.shared_from_this()));
  over->alpha = 0.5;
  holder.addChild(over);
  blend->draw(holder);
  return blend;
}

// Places a node and hands it back, so it can be made, placed and stored in one expression.
template <class T> std::shared_ptr<T> at(std::shared_ptr<T> node, double x, double y) {
  node->x = x;
  node->y = y;
  return node;
}

} // namespace

// The order of the calls matters: createScreen comes last because it stacks the layers the others
// make.
GameBoardVisuals::GameBoardVisuals(PlayKit kit, GameBoardPorts ports, qf::RandomSource &rays, ComboCache &combos)
    : GameBoard(ports), kit_(kit), rays_(rays), combos_(combos) {
  createBackground();
  for (int type = 0; type < BLOCK_TYPE_COUNT; ++type)
    blockImage_[std::size_t(type)] = kit_.resources.getBitmapData(ResID::PNG_BLOCK0 + type);
  glowImage_ = kit_.resources.getBitmapData(ResID::PNG_CAMBRELBRILLO);
  createPlayfield();
  createGameFrame();
  createScoreboards();
  createStuff();
  createScreen();
}

GameBoardVisuals::~GameBoardVisuals() = default;

void GameBoardVisuals::createBackground() {
  using namespace ResID;
  auto bg = [&](int id) { return kit_.resources.getBitmapData(id); };
  // Nine pictures: three pairs, each with its half-and-half mix in between, so the scenery changes
  // gradually from level to level.
  bgSeq_ = {bg(JPG_BG01), combineBG(*bg(JPG_BG01), *bg(JPG_BG02)), bg(JPG_BG02),
            bg(JPG_BG03), combineBG(*bg(JPG_BG03), *bg(JPG_BG04)), bg(JPG_BG04),
            bg(JPG_BG05), combineBG(*bg(JPG_BG05), *bg(JPG_BG06)), bg(JPG_BG06)};
  background_ = at(std::make_shared<qf::Sprite>(), PLAYFIELD_X, PLAYFIELD_Y);
  // The pictures are drawn for the whole screen; the layer stands at the
  // board's corner, so its picture is set back by as much.
  backgroundPicture_ = at(std::make_shared<qf::Bitmap>(bgSeq_[0]), -PLAYFIELD_X, -PLAYFIELD_Y);
  background_->addChild(backgroundPicture_);
  background_->on(qf::MouseEvent::MOUSE_OVER, [this](qf::Event &) { bgMouseOver(); });
}

void GameBoardVisuals::createPlayfield() {
  playfield_ = at(std::make_shared<qf::Sprite>(), PLAYFIELD_X, PLAYFIELD_Y);
  // Removed blocks get a layer of their own below the active ones, deaf to the mouse, so a block
  // still playing its removal cannot take a press meant for another.
  removedBlocks_ = std::make_shared<qf::Sprite>();
  activeBlocks_ = std::make_shared<qf::Sprite>();
  removedBlocks_->mouseEnabled = removedBlocks_->mouseChildren = false;
  playfield_->addChild(removedBlocks_);
  playfield_->addChild(activeBlocks_);
  activeBlocks_->on(qf::MouseEvent::MOUSE_MOVE,
                    [this](qf::Event &e) { activeBlocksMouseMove(*e.as<qf::MouseEvent>()); });
  // Leaving a block goes through the same handler as moving over one.
  activeBlocks_->on(qf::MouseEvent::MOUSE_OUT,
                    [this](qf::Event &e) { activeBlocksMouseMove(*e.as<qf::MouseEvent>()); });
  activeBlocks_->on(qf::MouseEvent::MOUSE_DOWN,
                    [this](qf::Event &e) { activeBlocksMouseClick(*e.as<qf::MouseEvent>()); });
  // It covers rocks while it fades; it must never take their presses.
  flashing_ = at(std::make_shared<qf::Sprite>(), PLAYFIELD_X, PLAYFIELD_Y);
  flashing_->mouseEnabled = flashing_->mouseChildren = false;
  flashing_->visible = false;
  shakeScreenStrength_ = 0;
}

void GameBoardVisuals::createGameFrame() {
  using namespace ResID;
  gameFrame_ = std::make_shared<qf::Sprite>();
  auto top = kit_.resources.getBitmap(PNG_GAMEFRAME_TOP);
  auto bottom = kit_.resources.getBitmap(PNG_GAMEFRAME_BOTTOM);
  auto left = kit_.resources.getBitmap(PNG_GAMEFRAME_LEFT);
  auto right = kit_.resources.getBitmap(PNG_GAMEFRAME_RIGHT);
  gameFrame_->addChild(at(top, 0, 0));
  gameFrame_->addChild(at(bottom, 0, SCREEN_HEIGHT - bottom->height()));
  // The side pieces start below the top piece, so the four do not overlap there.
  gameFrame_->addChild(at(left, 0, top->height()));
  gameFrame_->addChild(at(right, SCREEN_WIDTH - right->width(), top->height()));
  // The frame lies above the playfield and would otherwise catch its mouse events.
  gameFrame_->mouseEnabled = gameFrame_->mouseChildren = false;
}

void GameBoardVisuals::createScoreboards() {
  using namespace ResID;
  scoreBoard_ = std::make_shared<qf::Sprite>();
  // The grey picture lies under the real button at the same spot and shows through whenever the
  // button is hidden.
  scoreBoard_->addChild(at(kit_.resources.getBitmap(PNG_PAUSA_GRIS), 16, 14));
  pauseButton_ = at(std::make_shared<ImageButton>(kit_.resources, kit_.cursor, PNG_PAUSA), 16, 14);
  pauseButton_->name = "btnPause"; // scripted runs press it by name
  pauseButton_->on(qf::MouseEvent::CLICK, [this](qf::Event &) { kit_.host.pauseGame(); });
  pauseButton_->visible = false;
  scoreBoard_->addChild(pauseButton_);
  clock_ = std::make_shared<Clock>(kit_.labels, kit_.resources, kit_.host);
  clock_->x = SCOREBOARD_MARGIN + 16;
  clock_->y = std::trunc((BAND_HEIGHT - clock_->height()) / 2);
  scoreBoard_->addChild(clock_);
  blocksLeftPanel_ = std::make_shared<BlocksLeftPanel>(kit_.labels, kit_.resources);
  // Measured while the panel still holds all six counters; setBlocksLeftToRemove centres it again
  // for the colours in use.
  blocksLeftPanel_->x = std::trunc((SCREEN_WIDTH - blocksLeftPanel_->width()) / 2);
  blocksLeftPanel_->y = std::trunc(PLAYFIELD_Y + BOARD_HEIGHT + (BAND_HEIGHT - blocksLeftPanel_->height()) / 2);
  scoreBoard_->addChild(blocksLeftPanel_);
  abilityPanel_ = std::make_shared<qf::Sprite>();
  playerScore_ = std::make_shared<RollingCounter>(RollingCounter::SCORE, kit_.labels, kit_.resources);
  playerCoins_ = std::make_shared<RollingCounter>(RollingCounter::COINS, kit_.labels, kit_.resources);
  helpPanel_ = std::make_shared<HelpPanel>(kit_);
  helpPanel_->y = std::trunc((BAND_HEIGHT - helpPanel_->height()) / 2);
  // Help buttons stay dead until the idle state turns them on.
  helpPanel_->mouseChildren = false;
  abilityPanel_->addChild(playerScore_);
  abilityPanel_->addChild(playerCoins_);
  abilityPanel_->addChild(helpPanel_);
  // Must follow the creation of the clock, both counters and the help panel, since it reads or
  // places each of them.
  updateScoreLabel();
  scoreBoard_->addChild(abilityPanel_);
  // Starts one band height above the screen, from where animateAbilityPanels slides it in.
  abilityActivePanel_ = at(std::make_shared<AbilityActivePanel>(kit_), 0, -BAND_HEIGHT);
  abilityActivePanel_->visible = false;
  abilityActivePanel_->getCancelButton()->on(qf::MouseEvent::CLICK, [this](qf::Event &) { cancelAbility(); });
  scoreBoard_->addChild(abilityActivePanel_);
  comboPanel_ = std::make_shared<qf::Sprite>();
  comboPanel_->mouseEnabled = comboPanel_->mouseChildren = false;
}

void GameBoardVisuals::createStuff() {
  using namespace ResID;
  getReady_ = std::make_shared<GetReady>(kit_);
  levelCompleted_ = std::make_shared<LevelCompleted>(kit_);
  gameOver_ = std::make_shared<GameOver>(kit_);
  moveLeft_ = std::make_shared<ImageButton>(kit_.resources, kit_.cursor, PNG_FLECHAIZQ);
  moveRight_ = std::make_shared<ImageButton>(kit_.resources, kit_.cursor, PNG_FLECHADER);
  moveLROffset_ = 0;
  moveLROffsetDir_ = 4;
  tiltLeft_ = std::make_shared<MagnetButton>(kit_, rays_, PNG_GIRAIZQ);
  tiltRight_ = std::make_shared<MagnetButton>(kit_, rays_, PNG_GIRADER);
  // Arrow and magnet of one side make the same move. The casts give both pointers one type, which
  // the braced list needs.
  for (auto *button : {(ImageButton *)moveLeft_.get(), (ImageButton *)tiltLeft_.get()})
    button->on(qf::MouseEvent::CLICK, [this](qf::Event &) { moveLeftClick(); });
  for (auto *button : {(ImageButton *)moveRight_.get(), (ImageButton *)tiltRight_.get()})
    button->on(qf::MouseEvent::CLICK, [this](qf::Event &) { moveRightClick(); });
}

void GameBoardVisuals::createScreen() {
  screen_ = std::make_shared<qf::Sprite>();
  screen_->name = "playScreen";
  // Added from back to front: the flash covers the rocks and the frame, but scores and combo
  // labels stay above it.
  for (const qf::DisplayObject::Ptr &layer :
       {qf::DisplayObject::Ptr(background_), qf::DisplayObject::Ptr(playfield_), qf::DisplayObject::Ptr(gameFrame_),
        qf::DisplayObject::Ptr(flashing_), qf::DisplayObject::Ptr(scoreBoard_), qf::DisplayObject::Ptr(comboPanel_)})
    screen_->addChild(layer);
}

void GameBoardVisuals::setLevel(std::int32_t newLevel) {
  level = newLevel;
  requestState(BOARD_STATE_LEVEL_SETUP);
  playerScore_->setValue(score);
  // A pass with no time elapsed, to run the state code right after the request. Counters still
  // make one round, since counterRounds(0) is 1.
  update(0, 0);
  setBackgroundFor(level);
}

const std::shared_ptr<qf::BitmapData> &GameBoardVisuals::backgroundFor(int forLevel) const {
  // Levels count from 0 and the pictures repeat after nine: level 10 uses picture 1. A negative
  // level would index outside the array.
  return bgSeq_[std::size_t(forLevel % 9)];
}

void GameBoardVisuals::setBackgroundFor(int forLevel) { backgroundPicture_->bitmapData = backgroundFor(forLevel); }

bool GameBoardVisuals::isPlaying() const { return boardStateIsPlaying(boardState); }

void GameBoardVisuals::update(double step, double ms) {
  // Kept for the state hooks, which take no arguments but pass the times on to their dialogs.
  step_ = step;
  frameTime_ = ms;
  // Sprites go before the state, so the falling state sees whether anything moved in this frame.
  // The strength is cleared only after updateBlocks has used it for the landing sound.
  updateBlocks(step);
  shakeScreenStrength_ = 0;
  updateState(ms);
  updateScoreboard(step);
  hideTiltArrows(step);
  updateCombos(step);
  updateFlashing(step);
}

// Takes a sprite that has come to rest. Impacts add up over the frame, an eighth each and 16 at
// most: impacts of 40 and 24 give 5 + 3 = 8.
void GameBoardVisuals::countLanding(BlockSprite &sprite, bool &landed) {
  int impact = sprite.getImpact();
  shakeScreenStrength_ = std::min(16.0, shakeScreenStrength_ + impact / 8.0);
  if (impact > 0) landed = true;
}

void GameBoardVisuals::updateBlocks(double step) {
  bool landed = false;
  // With the flag clear the active sprites are not updated at all, so code that starts an
  // animation on them must set it. The flag is cleared here and set again by any sprite still
  // busy.
  if (blocksMoving_) {
    blocksMoving_ = false;
    for (const auto &child : activeBlocks_->children()) {
      auto &sprite = static_cast<BlockSprite &>(*child);
      if (sprite.update(step))
        blocksMoving_ = true;
      else
        countLanding(sprite, landed);
    }
  }
  // Runs backwards because removing a child shifts the ones after it. A block still playing its
  // removal also sets the flag, so the falling state waits for it too.
  for (std::size_t i = removedBlocks_->numChildren(); i-- > 0;) {
    auto &sprite = static_cast<BlockSprite &>(*removedBlocks_->getChildAt(i));
    if (sprite.update(step))
      blocksMoving_ = true;
    else
      removedBlocks_->removeChildAt(i);
  }
  // One sound for all landings of the frame, with a value from 60 to 76 that grows with the
  // impact.
  if (landed) kit_.host.playSfx(PlayHost::FX_HIT_MAX, int(60 + shakeScreenStrength_));
}

void GameBoardVisuals::updateScoreboard(double step) {
  // Time is kept in milliseconds. A completed level passes false, so its clock neither pulses nor
  // ticks.
  clock_->setValue(time / 1000, step, boardState != BOARD_STATE_LEVEL_COMPLETED);
  playerScore_->update(step);
  playerCoins_->update(step);
  // A help request takes effect only in the idle state; a negative value means none was made.
  if (helpPanel_->getRequestedHelp() >= 0 && boardState == BOARD_STATE_IDLE) {
    selectedAbility = helpPanel_->getRequestedHelp();
    requestState(BOARD_STATE_USING_ABILITY);
  }
  blocksLeftPanel_->update(step);
  animateAbilityPanels(step);
}

void GameBoardVisuals::animateAbilityPanels(double step) {
  double d = abilityPanelY_ - abilityPanel_->y;
  if (d != 0) {
    // Each unit step covers half of the remaining way: from -48 to 0 it goes to -24, then -12. It
    // snaps to the goal within half a pixel, or when a large step overshoots: step 4 would land at
    // 48, above the limit of 0.
    abilityPanel_->y += d / 2 * step;
    if (abilityPanel_->y > 0 || abilityPanel_->y < -abilityPanel_->height() ||
        std::abs(abilityPanelY_ - abilityPanel_->y) < 0.5)
      abilityPanel_->y = abilityPanelY_;
  }
  auto &active = *abilityActivePanel_;
  double e = abilityActivePanelY_ - active.y;
  if (e != 0) {
    active.y += e / 2 * step;
    if (active.y > 0 || active.y < -BAND_HEIGHT || std::abs(abilityActivePanelY_ - active.y) < 0.5)
      active.y = abilityActivePanelY_;
    active.visible = true;
  } else if (active.y <= -BAND_HEIGHT) {
    // Hidden only once it rests above the screen, so the slide out stays visible to its end.
    active.visible = false;
  }
}

void GameBoardVisuals::updateCombos(double step) {
  // Labels rise one pixel per unit step as they fade. One named "NEW" fades at half the rate,
  // taking 10 steps from full opacity instead of 5. A faded label leaves the panel on the next
  // pass, before its slot is freed.
  for (auto &slot : comboLabels_) {
    if (!slot) continue;
    if (slot->alpha > 0) {
      slot->y -= step;
      slot->alpha -= (slot->name == "NEW" ? 0.1 : 0.2) * step;
    } else {
      comboPanel_->removeChild(slot.get());
      slot.reset();
    }
  }
}

void GameBoardVisuals::updateFlashing(double step) {
  if (!flashing_->visible) return;
  // From the 0.75 used by startFlashing this takes about 30 unit steps.
  if (flashing_->alpha > 0) flashing_->alpha -= 0.025 * step;
  if (flashing_->alpha <= 0) {
    flashing_->graphics().clear();
    flashing_->visible = false;
  }
}

void GameBoardVisuals::fillFlash(const std::vector<qf::Rect> &rects, double opacity) {
  auto &g = flashing_->graphics();
  g.clear();
  g.beginFill(0xFFFFFF);
  for (const qf::Rect &r : rects) g.drawRect(r.x, r.y, r.width, r.height);
  g.endFill();
  flashing_->alpha = opacity;
  flashing_->visible = true;
  // Stops startFlashing from running again until the next get-ready state clears it.
  flashingDone_ = true;
}

void GameBoardVisuals::startFlashing() {
  if (flashingDone_) return;
  std::vector<qf::Rect> rects;
  for (int row = 0; row < BOARD_ROWS; ++row)
    for (int col = 0; col < BOARD_COLS; ++col)
      if (isColour(board.getBlockType(row, col)) && board.countBlocksInGroup(board.getBlockGroup(row, col)) >= 3)
        rects.push_back({col * 40.0 - 2, row * 40.0 - 2, 44, 44});
  fillFlash(rects, 0.75);
}

// Sprites and highlights.

std::shared_ptr<BlockSprite> GameBoardVisuals::newSprite(int type) {
  return std::make_shared<BlockSprite>(blockImage_[std::size_t(type)], glowImage_);
}

// Moves a sprite to a cell and keeps spriteAt_ in step. The old slot must be found before setAt
// replaces the sprite's row and column. A position off the board gets no slot.
void GameBoardVisuals::place(BlockSprite &sprite, int row, int col, bool animate, int kind) {
  if (Board::isOnBoard(sprite.getRow(), sprite.getCol())) {
    auto &old = spriteAt_[std::size_t(sprite.getRow() * BOARD_COLS + sprite.getCol())];
    // The slot may already belong to another sprite: in swapTwoBlocks the first block takes the
    // second one's cell before the second moves, and that new entry must survive.
    if (old == &sprite) old = nullptr;
  }
  sprite.setAt(row, col, animate, kind);
  if (Board::isOnBoard(row, col)) spriteAt_[std::size_t(row * BOARD_COLS + col)] = &sprite;
}

// Call this before a sprite leaves activeBlocks_, or the map would keep a pointer to a block no
// longer in play.
void GameBoardVisuals::forget(BlockSprite &sprite) {
  if (!Board::isOnBoard(sprite.getRow(), sprite.getCol())) return;
  auto &slot = spriteAt_[std::size_t(sprite.getRow() * BOARD_COLS + sprite.getCol())];
  if (slot == &sprite) slot = nullptr;
}

BlockSprite *GameBoardVisuals::findBlockSprite(int row, int col) const {
  return Board::isOnBoard(row, col) ? spriteAt_[std::size_t(row * BOARD_COLS + col)] : nullptr;
}

void GameBoardVisuals::clearHighlights() {
  // While an action is pending in the idle state the sprites keep their look; only the remembered
  // group is reset.
  if (!(boardState == BOARD_STATE_IDLE && action))
    for (const auto &child : activeBlocks_->children())
      static_cast<BlockSprite &>(*child).setState(BlockSprite::STATE_IDLE);
  groupHighlighted_ = -1;
}

void GameBoardVisuals::highlightGroup(int group) {
  clearHighlights();
  if (group < 0) return;
  for (int row = 0; row < BOARD_ROWS; ++row)
    for (int col = 0; col < BOARD_COLS; ++col)
      if (board.getBlockGroup(row, col) == group)
        if (auto *sprite = findBlockSprite(row, col)) sprite->setState(BlockSprite::STATE_SELECTED);
  // Set last, because clearHighlights above resets it to -1.
  groupHighlighted_ = group;
}

void GameBoardVisuals::highlightAbilityBlocks() {
  clearHighlights();
  if (selectedAbility == ABILITY_SWAP_TWO_BLOCKS || selectedAbility == ABILITY_REMOVE_BLOCK)
    for (auto *sprite : {abBlock1_.get(), abBlock2_.get()})
      if (sprite) sprite->setState(BlockSprite::STATE_SELECTED);
}

void GameBoardVisuals::swapTwoBlocks() {
  // Saved first, since placing the first block overwrites its position. Both picks must be set.
  int r1 = abBlock1_->getRow(), c1 = abBlock1_->getCol();
  place(*abBlock1_, abBlock2_->getRow(), abBlock2_->getCol(), true, BlockSprite::MOTION_EASE);
  place(*abBlock2_, r1, c1, true, BlockSprite::MOTION_EASE);
  // Raised so the two pass above their neighbours while they change places.
  activeBlocks_->raise(abBlock1_.get());
  activeBlocks_->raise(abBlock2_.get());
}

// Builds the label anew and lays out what stands to its right from its width, in a chain: label,
// score, help panel. The coins hang below, measured from the score's x.
void GameBoardVisuals::updateScoreLabel() {
  if (playerScoreLabel_) abilityPanel_->removeChild(playerScoreLabel_.get());
  playerScoreLabel_ = std::make_shared<Label>(kit_.labels, MenuText::SCORE, -1);
  playerScoreLabel_->x = clock_->x + clock_->width() + 48;
  playerScoreLabel_->y = 8;
  abilityPanel_->addChild(playerScoreLabel_);
  playerScore_->x = playerScoreLabel_->x + playerScoreLabel_->width() + 8;
  playerScore_->y = 8;
  playerCoins_->x = playerScore_->x - 35;
  playerCoins_->y = playerScoreLabel_->y + playerScoreLabel_->height() - 4;
  helpPanel_->x = playerScore_->x + playerScore_->width() + 48;
}

void GameBoardVisuals::updateLevelLabel() {
  if (playerLevel_) scoreBoard_->removeChild(playerLevel_.get());
  playerLevel_ = std::make_shared<Label>(kit_.labels, withLevel(kit_.labels.texts.get(MenuText::LEVEL), level + 1));
  playerLevel_->x = 32;
  playerLevel_->y = SCREEN_HEIGHT - playerLevel_->height() - 24;
  scoreBoard_->addChild(playerLevel_);
}

// Board hooks.

void GameBoardVisuals::blockMoved(int fromRow, int fromCol, int toRow, int toCol, int) {
  // The target slot is overwritten, so moves must come in an order that empties a cell before
  // another block enters it.
  if (auto *sprite = findBlockSprite(fromRow, fromCol)) place(*sprite, toRow, toCol, true, BlockSprite::MOTION_FALL);
}

void GameBoardVisuals::blockRemoved(int row, int col) {
  auto *sprite = findBlockSprite(row, col);
  if (!sprite) return;
  // The cell is released at once and can take a new block while the old sprite plays its removal
  // in the other layer. updateBlocks drops it when that ends.
  forget(*sprite);
  auto held = std::static_pointer_cast<BlockSprite>(activeBlocks_->removeChild(sprite));
  removedBlocks_->addChild(held);
  held->removed();
}

void GameBoardVisuals::blockAdded(int row, int col, int type) {
  if (type == BLOCK_TYPE_EMPTY) return;
  auto sprite = newSprite(type);
  // Placed without animation. The map stores a plain pointer, so the sprite lives on through
  // activeBlocks_, which takes it on the next line.
  place(*sprite, row, col, false);
  activeBlocks_->addChild(sprite);
}

void GameBoardVisuals::groupRemoved(int count, int type) {
  // Both answers are taken before the base call, which may change them. Comparing before and after
  // makes colourDone true only for the group that closes its colour: with 4 to go, a group of 6
  // does, and later groups of that colour do not.
  bool open = type >= 0 && type < BLOCK_TYPE_COUNT && blocksTarget[std::size_t(type)] > 0;
  bool reachedBefore = targetsReached();
  GameBoard::groupRemoved(count, type);
  bool colourDone = open && blocksTarget[std::size_t(type)] <= 0;
  if (colourDone) {
    kit_.host.playSfx(PlayHost::FX_COLOR_COMPLETED);
    if (targetsReached()) {
      blocksLeftPanel_->allCompleted();
      letsGlow(true);
      kit_.host.playSfx(PlayHost::FX_TARGETSREACHED);
    }
  }
  showCombo(count, colourDone, reachedBefore, type);
  // The panel keeps its own count, which was loaded from blocksTarget in the get-ready state.
  blocksLeftPanel_->removedBlocks(type, count);
  kit_.host.playSfx(PlayHost::FX_GROUP_REMOVED);
}

void GameBoardVisuals::addScore(int amount) {
  GameBoard::addScore(amount);
  // The counter gets the new total, not the amount, and rolls there over the next frames.
  playerScore_->setValue(score);
}

void GameBoardVisuals::addCoins(int amount) {
  GameBoard::addCoins(amount);
  playerCoins_->setValue(coins);
  // The help panel is told the new total on each change of the coins.
  helpPanel_->setHelpAvailable(coins);
}

// State hooks.

void GameBoardVisuals::processFallingBlocksStateIn() {
  // Forces at least one pass over the sprites before the board may go on, even if nothing was
  // moving until now.
  blocksMoving_ = true;
  GameBoard::processFallingBlocksStateIn();
}

void GameBoardVisuals::processFallingBlocksState() {
  // The board's own step is held back while any sprite still falls or plays its removal.
  if (!blocksMoving_) GameBoard::processFallingBlocksState();
}

void GameBoardVisuals::processLevelSetupStateIn() {
  setBackgroundFor(level);
  kit_.host.playMsx(PlayHost::MUSIC_INGAME);
}

void GameBoardVisuals::processGetReadyStateIn() {
  updateLevelLabel();
  updateScoreLabel();
  // Loads the panel for the new level. It also takes the banner off, so a banner can be started
  // only after this.
  blocksLeftPanel_->setBlocksLeftToRemove(blocksTarget);
  // Blocks the mouse for the whole screen until processGetReadyStateOut gives it back.
  screen_->mouseChildren = false;
  kit_.cursor.setState(Cursor::STATE_NORMAL);
  getReady_->show(language(), level + 1);
  screen_->addChild(getReady_);
  blocksMoving_ = true;
  kit_.host.playSfx(PlayHost::FX_READY);
  kit_.host.playMsx(PlayHost::MUSIC_INGAME);
  flashing_->visible = false;
  flashingDone_ = false;
  pauseButton_->visible = false;
}

void GameBoardVisuals::processGetReadyState() {
  // The dialog's result reaches the base class through `action`, so it must be set before the base
  // call.
  action = getReady_->update(step_, frameTime_);
  GameBoard::processGetReadyState();
}

void GameBoardVisuals::processGetReadyStateOut() {
  if (getReady_->parent()) screen_->removeChild(getReady_.get());
  GameBoard::processGetReadyStateOut();
  screen_->mouseChildren = true;
  // A level may start with its targets already met; groupRemoved would then never see a colour
  // close, so the banner is started here.
  if (targetsReached()) blocksLeftPanel_->allCompleted();
  pauseButton_->visible = true;
}

void GameBoardVisuals::processIdleStateIn() {
  // Forgetting the group makes processIdleState highlight the selected one afresh.
  groupHighlighted_ = -1;
  displayCursorUpdate();
  mouseBlocks_ = true;
  // A request left from before is dropped before the buttons come alive, or updateScoreboard would
  // act on it.
  helpPanel_->resetRequestedHelp();
  helpPanel_->mouseChildren = true;
  GameBoard::processIdleStateIn();
  // Marks the groups that can still be removed for a bonus, once per level because of
  // flashingDone_.
  if (targetsReached() && groupsAvailable > 0) startFlashing();
}

void GameBoardVisuals::processIdleState() {
  int selected = board.selectedGroup();
  if (!action && selected != groupHighlighted_) {
    if (selected >= 0 && board.countBlocksInGroup(selected) >= MIN_BLOCKS_FOR_GROUP)
      highlightGroup(selected);
    else
      clearHighlights();
    // Changed highlights need a sprite update, which updateBlocks skips while the flag is clear.
    blocksMoving_ = true;
  }
  // Once the targets are reached the sprites are updated on each idle frame, even with none of
  // them moving.
  if (targetsReached()) blocksMoving_ = true;
  GameBoard::processIdleState();
}

void GameBoardVisuals::processIdleStateOut() {
  clearHighlights();
  mouseBlocks_ = false;
  helpPanel_->mouseChildren = false;
  GameBoard::processIdleStateOut();
}

// Shared by both ways to lose. The pause button stays hidden until the next get-ready state ends.
void GameBoardVisuals::showGameOver(int reasonText) {
  gameOver_->show(language(), reasonText);
  screen_->addChild(gameOver_);
  kit_.host.playMsx(PlayHost::MUSIC_GAME_OVER);
  pauseButton_->visible = false;
}

void GameBoardVisuals::hideGameOver() {
  if (gameOver_->parent()) screen_->removeChild(gameOver_.get());
}

void GameBoardVisuals::processNoPossibleMovesStateIn() {
  showGameOver(MenuText::NO_POSSIBLE_MOVES);
  GameBoard::processNoPossibleMovesStateIn();
}

void GameBoardVisuals::processNoPossibleMovesState() {
  // As with the get-ready dialog, the result is passed to the base class through `action`.
  action = gameOver_->update(step_);
  GameBoard::processNoPossibleMovesState();
}

void GameBoardVisuals::processNoPossibleMovesStateOut() { hideGameOver(); }

void GameBoardVisuals::processNoTimeStateIn() {
  showGameOver(MenuText::TIME_OVER);
  GameBoard::processNoTimeStateIn();
}

void GameBoardVisuals::processNoTimeState() {
  action = gameOver_->update(step_);
  GameBoard::processNoTimeState();
}

void GameBoardVisuals::processNoTimeStateOut() { hideGameOver(); }

void GameBoardVisuals::processGameOverState() {
  // The shell drops the play screen at once; the request is made once.
  if (endRequested_) return;
  // Set before the call, so if the host re-enters this hook it returns at once.
  endRequested_ = true;
  kit_.host.endGameCheckScore();
}

} // namespace fallingblocks

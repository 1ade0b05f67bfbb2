/*
 * Shows a board of rocks as a fixed grid of bitmaps and passes presses on to the rules it inherits
 * from GameBoard. The constructor builds the display tree; from then on redraw() copies the
 * board's block types, level, score and time into that tree. update() first advances the rules,
 * then redraws, then looks for the end of the game, so the last state is on screen before the end
 * is reported. Sounds, pause and end-of-game requests and menu texts go through the context handed
 * in at construction.
 */
#include "stand_in_play_screen.hpp"

#include "audio.hpp"
#include "buttons.hpp"
#include "requests.hpp"
#include "resource_manager.hpp"

#include "qf/bitmap.hpp"
#include "qf/input_events.hpp"

#include <algorithm>
#include <array>
#include <string>

namespace fallingblocks {

namespace {

constexpr int CELL = 40, LEFT = 32, TOP = 80;

class StandInPlayScreen final : public GameBoard, public PlayScreen {
public:
  // The mouse handlers set up here capture a plain this, while getScreen() shares root_ with the
  // caller. The tree must therefore get no more mouse events once this object is gone.
  explicit StandInPlayScreen(const PlayScreenContext& c) : GameBoard(c.board), context_(c) {
    root_ = std::make_shared<qf::Sprite>();
    root_->name = "playScreen";
    if (auto bg = c.resources.getBitmap(ResID::JPG_BG01)) root_->addChild(bg);
    // The index is the block type, so redraw() can look a picture up by type without a mapping.
    for (int t = 0; t < int(pictures_.size()); ++t) pictures_[std::size_t(t)] = c.resources.getBitmapData(ResID::PNG_BLOCK0 + t);
    rocks_ = std::make_shared<qf::Sprite>();
    rocks_->name = "board";
    rocks_->x = LEFT;
    rocks_->y = TOP;
    for (int row = 0; row < BOARD_ROWS; ++row)
      for (int col = 0; col < BOARD_COLS; ++col) {
        auto cell = std::make_shared<qf::Bitmap>();
        cell->x = col * CELL;
        cell->y = row * CELL;
        rocks_->addChild(cell);
        cells_.push_back(cell);
      }
    // Alpha 1 of 255 spans the whole grid without visibly tinting the rocks beneath. It gives the
    // board its full extent even where cells hold no picture.
    auto hit = std::make_shared<qf::Bitmap>(std::make_shared<qf::BitmapData>(BOARD_COLS * CELL, BOARD_ROWS * CELL, true, 0x01000000));
    hit->name = "boardArea";
    rocks_->addChild(hit);
    // On the board a press picks the group under it; once the level or the
    // game has ended, a press anywhere goes on.
    root_->on(qf::MouseEvent::MOUSE_DOWN, [this](qf::Event&) {
      // The division cuts towards zero: a press 30 pixels left of the board gives -30 / 40 = 0, a
      // valid column. The tests for a negative mouse position below keep such presses off the
      // board.
      int col = int(rocks_->mouseX()) / CELL, row = int(rocks_->mouseY()) / CELL;
      if (!isPlaying()) press(0, 0);
      else if (Board::isOnBoard(row, col) && rocks_->mouseX() >= 0 && rocks_->mouseY() >= 0) press(row, col);
    });
    root_->addChild(rocks_);
    pause_ = std::make_shared<ImageButton>(c.resources, c.cursor, ResID::PNG_PAUSA, 0);
    pause_->name = "btnPause";
    pause_->x = 1024 - 16 - pause_->width();
    pause_->y = 16;
    pause_->on(qf::MouseEvent::CLICK, [this](qf::Event&) {
      // Once the level or the game has ended, the button does nothing and a press on the screen
      // goes on instead.
      if (isPlaying()) context_.requests.pauseGame();
    });
    root_->addChild(pause_);
    status_ = std::make_shared<qf::Sprite>();
    status_->name = "status";
    status_->x = LEFT;
    status_->y = TOP + BOARD_ROWS * CELL + 24;
    root_->addChild(status_);
  }

  std::shared_ptr<qf::DisplayObject> getScreen() override { return root_; }
  void setLevel(int lv) override {
    GameBoard::setLevel(lv);
    context_.audio.playMsx(Audio::MUSIC_INGAME);
    redraw();
  }
  bool loadGame() override {
    bool loaded = GameBoard::loadGame();
    redraw();
    return loaded;
  }
  void update(double, double frameTime) override {
    updateState(frameTime);
    redraw();
    // The game-over state lasts over many frames, so reported_ lets the request out once. It is
    // set before the call, and no member is touched afterwards, because the request may end this
    // screen from within its own frame.
    if (getState() == BOARD_STATE_GAME_OVER && !reported_) {
      reported_ = true;
      context_.requests.endGameCheckScore();
    }
  }
  int getScore() const override { return GameBoard::getScore(); }
  int getLevel() const override { return GameBoard::getLevel(); }
  bool isPlaying() const override { return boardStateIsPlaying(getState()); }
  void saveGameEndRequested() override { saveGameIfQuiet(); }
  void updateForScreenshot() override {
    pause_->visible = false;
    redraw();
  }

protected:
  void groupRemoved(int count, int type) override {
    GameBoard::groupRemoved(count, type);
    context_.audio.playSfx(Audio::FX_GROUP_REMOVED);
  }

private:
  void redraw() {
    const Board& b = getBoard();
    // Runs row by row, the order in which the constructor filled cells_. Both loops must keep the
    // same nesting or pictures land in the wrong cells.
    std::size_t i = 0;
    for (int row = 0; row < BOARD_ROWS; ++row)
      for (int col = 0; col < BOARD_COLS; ++col, ++i) {
        int type = b.getBlockType(row, col);
        // A type of 0 or less, or one past the picture table, clears the cell.
        cells_[i]->bitmapData = type > 0 && type < int(pictures_.size()) ? pictures_[std::size_t(type)] : nullptr;
      }
    // The level, score and seconds left, drawn again only when one changes.
    const Texts& texts = context_.labels.texts;
    std::string level(texts.get(MenuText::LEVEL));
    // Levels count from 0 in the rules and from 1 on screen. A text without the placeholder is
    // shown as it is.
    if (auto at = level.find("%level%"); at != std::string::npos) level.replace(at, 7, std::to_string(getLevel() + 1));
    std::string line = level + "    " + std::string(texts.get(MenuText::SCORE)) + " " + std::to_string(getScore()) +
                       "    " + std::to_string(std::max(0, getTime()) / 1000) + " s";
    if (!isPlaying()) line += "    " + std::string(texts.get(endText())) + "  >  " + std::string(texts.get(MenuText::CONTINUE));
    // Comparing the finished text spares a new Label on most frames: 59900 ms and 59100 ms both
    // read "59 s".
    if (line == shown_) return;
    shown_ = line;
    status_->removeChildren();
    status_->addChild(std::make_shared<Label>(context_.labels, line));
  }

  // Asked for just when the board is not playing, so the default stands for a completed level.
  int endText() const {
    switch (getState()) {
    case BOARD_STATE_NO_TIME: return MenuText::TIME_OVER;
    case BOARD_STATE_NO_POSSIBLE_MOVES: return MenuText::NO_POSSIBLE_MOVES;
    case BOARD_STATE_GAME_OVER: return MenuText::GAME_OVER;
    default: return MenuText::LEVEL_COMPLETED;
    }
  }

  PlayScreenContext context_;
  std::shared_ptr<qf::Sprite> root_, rocks_;
  std::shared_ptr<ImageButton> pause_;
  std::shared_ptr<qf::Sprite> status_;
  std::string shown_;
  std::vector<std::shared_ptr<qf::Bitmap>> cells_;
  std::array<std::shared_ptr<qf::BitmapData>, 9> pictures_;
  bool reported_ = false;
};

} // namespace

std::unique_ptr<PlayScreen> makeStandInPlayScreen(const PlayScreenContext& context) {
  return std::make_unique<StandInPlayScreen>(context);
}

} // namespace fallingblocks

#pragma once
// The game frame's behaviour: it binds the game screen's named children,
// runs the rules (PuzzleGame) on the 10 ms tick, turns pointer input on the
// cells, the trash and the background into the rules' operations, and
// shows what the rules report: piece displays, popups, covers, lives, the
// level, sounds and the game-over panel.
#include "puzzle_game.hpp"

#include "qf/events.hpp"
#include "qf/timers.hpp"

#include <array>
#include <memory>
#include <string>

namespace qf {
class DisplayObject;
class Stage;
class MovieClip;
class Sprite;
class TextField;
} // namespace qf

namespace piecepuzzle {

class main;
class PieceClip;
class PuzzleCell;

class GameScreen final : public PuzzleEvents {
public:
  static constexpr int TICK_MS = 10;

  explicit GameScreen(main& shell);
  ~GameScreen() override;

  // The game start on entering the game frame.
  void start();
  // Pause and resume of a running game: the tick, the covers and the cells.
  void hold(bool held);
  // Recolours both piece displays.
  void nastavColor();
  // Leaving the game frame: the screen's pointer handlers and every timer go.
  void shutdown();

  // ---- what the rules report ----
  void pieceDealt(int type, int color) override;
  void pieceScored(CellRef anchor, int points) override;
  void levelChecked(int level) override;
  void piecePlaced(const std::vector<CellRef>& cells) override;
  void attemptRefused() override;
  void boardClearing(int board) override;
  void boardBonus(int amount) override;
  void boardCompleted() override;
  void barRanOut() override;
  void lifeLost(int cover) override;
  void lifeRefunded(int cover) override;
  void gameOver() override;

private:
  struct Cell {
    CellRef ref;
    std::shared_ptr<PuzzleCell> clip;
    qf::EventListener over, out, click, release;
    bool wired = false;
  };
  qf::Stage* stage() const;
  Cell& cellAt(CellRef ref);
  // Brings every cell's frame and handlers in line with the rules.
  void syncCells();
  void wire(Cell& cell, bool on);
  void rollMe(Cell& cell);
  void rollMeOut(Cell& cell);
  void clickMe(Cell& cell);
  // The cell's cover to `width` (0 open, 36 closed) over `ms`, at once for 0.
  void moveCover(Cell& cell, double width, double alpha, double ms);
  void coverAll(double width, double alpha);
  // The 10 ms tick, which lowers the bar's fill as the rules do.
  void startTick();
  void onPointerMove();
  void hidePointerPiece();
  void setDiscards(bool on);
  void setBlocker(bool on);
  // The exit button (leaving) and game over share these steps.
  void closeBoards();
  void exitGame();
  void returnToMenu();

  main& shell_;
  PuzzleGame game_;
  std::array<Cell, BOARDS * SIDE * SIDE> cells_;
  int group_ = 1;
  bool active_ = false;
  double visibility_ = 0.5;

  std::shared_ptr<PieceClip> generator_, mousepiece_;
  std::shared_ptr<qf::Sprite> scorePopup_, rubish_, podklad_, bll_, gameOverPanel_;
  std::shared_ptr<qf::TextField> scorePopupText_, tfScore_, tfLevel_, gameOverScore_;
  std::shared_ptr<qf::DisplayObject> scaler_, lev_;
  std::shared_ptr<qf::MovieClip> extraAmount_;

  qf::EventListener onMove_, onRelease_, onDiscard_;
  qf::TimerId tick_ = 0;
};

} // namespace piecepuzzle

#pragma once
// The ball field without a screen: the two grids on the hexagonal grid, the
// level's making and descent, the launcher's two balls, the shot's flight
// and attachment, groups, drops, the win stars and the game-over fall, and
// the phases that follow one another on the game clock. The page that shows
// it mirrors the ball records (one clip each) and relays input and timing.
#include "hex_grid.hpp"
#include "launcher.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace bubble {

enum class Sound { Shoot, Hit, Group, Win, GameOver, Gliss };

// Where a ball's clip lives: the field layers of the page.
enum class Layer { Balls, Shooter, Explodes };

// One ball clip as the field sees it.
struct BallRecord {
  int type = 0;
  Layer layer = Layer::Balls;
  double x = 0, y = 0;
  double rotation = 0, scale = 1;
  double speedX = 0, speedY = 0, angle = 0;
  double startTime = 0, startY = 0;
};

struct Star {
  double x = 0, y = 0;
  bool visible = false;
  double alpha = 1;
};

// What the field asks of its page and, through it, of the host.
class FieldEvents {
public:
  virtual ~FieldEvents() = default;
  virtual void reportGameState(const std::string& state) = 0;
  virtual void show3rdPartyAd(const std::string& location) = 0;
  virtual void play(Sound sound) = 0;
  virtual void showLevel(int level) = 0;
  virtual void showWin() = 0;
  virtual void showGameOver() = 0;
  virtual void hideMessage() = 0;
  virtual void scoreChanged(long long score) = 0;
  // The game-over message has had its time: on to the score page.
  virtual void showPlayAgain() = 0;
};

class Field {
public:
  enum class Phase { Idle, LevelMessage, Play, Win, WinWait, GameOverFall, GameOverWait, Over };

  struct Options {
    bool arcade = false;
    // Uniform in [0, 1).
    std::function<double()> random;
    // The game clock in milliseconds.
    std::function<double()> clock;
    // The shell's pause flag: while it is set the play step holds still.
    std::function<bool()> paused;
    FieldEvents* events = nullptr;
  };

  explicit Field(Options options);

  // ---- geometry (field coordinates: x from the field's left edge, y = page y) ----
  Point2 centre(Cell cell) const;

  // ---- the steps of a game ----
  void startLevel(int level);
  void generateBalls();
  void moveBalls(double now, bool makeRows);
  // One tick of the page's 1 ms timer: runs the step of the phase now in force.
  void tick();
  // The launcher's two balls drawn, the input bound and the play step begun.
  void startPlay();
  // Quit during play: handlers unbound, the launcher's balls taken away, the steps stopped.
  void quit();

  // ---- input (stage coordinates of the 1024 by 600 stage) ----
  void pointerMove(double stageX, double stageY);
  // A pointer release over the play area.
  void shootBall(double stageX, double stageY);
  void keyDown(int keyCode);
  void keyUp(int keyCode);
  // Whether the shot, pointer, key and quit handlers are bound.
  bool inputBound() const { return inputBound_; }
  // Whether the pause and more-games buttons have been bound (they stay from then on).
  bool buttonsBound() const { return buttonsBound_; }

  // ---- the parts of the contact test, exposed for their rules ----
  std::optional<Cell> getHitPosition(Point2 p) const;
  std::optional<Cell> getStickPosition(Point2 p, double signedAngle) const;
  std::vector<Cell> getGroupPoints(Cell start) const;
  bool isOccupied(Cell cell) const;

  // ---- state, read by the page and by tests ----
  Phase phase() const { return phase_; }
  bool arcade() const { return arcade_; }
  int currentLevel() const { return currentLevel_; }
  int noOfTypes() const { return noOfTypes_; }
  double moveSpeed() const { return moveSpeed_; }
  double topY() const { return topY_; }
  double startTopY() const { return startTopY_; }
  // The ceiling clip's y.
  double weightY() const { return weightY_; }
  double speedTime() const { return speedTime_; }
  int lastFullRow() const { return lastFullRow_; }
  int ballGeneratedRow() const { return ballGeneratedRow_; }
  long long score() const { return score_; }
  void setScore(long long score);
  double arrowX() const { return launcher_.x(); }
  double angle() const { return launcher_.angle(); }
  const std::vector<std::vector<int>>& colours() const { return colours_; }
  int rows() const { return int(colours_.size()); }
  // The id of the ball object at a cell, or 0.
  int ballAt(Cell cell) const;
  const std::map<int, BallRecord>& balls() const { return balls_; }
  int ballToShoot() const { return ballToShoot_; }
  int nextBallToShoot() const { return nextBallToShoot_; }
  int shootingBall() const { return shootingBall_; }
  const std::vector<int>& explodes() const { return explodes_; }
  const std::vector<int>& droppingBalls() const { return droppingBalls_; }
  const std::vector<Star>& stars() const { return stars_; }

  // ---- set-ups for tests of single rules ----
  // Replaces the colour grid (rows of 14 and 13), makes every row's balls and
  // puts the ceiling at `topY`, holding still.
  void setGrid(std::vector<std::vector<int>> colours, double topY, int noOfTypes = 3);
  // A ball of `type` flying from `from` at `angle` degrees.
  void launch(int type, Point2 from, double angle);
  void moveShootingBall(double seconds);
  void checkDestroy(Cell cell);
  void setLastFullRow(int row) { lastFullRow_ = row; }

private:
  void startPlay(double now);
  void onPlayTime(double now);
  void onWinTime(double now);
  void onGameOverTime(double now);
  bool checkGameOver(double now);
  void checkWin(double now);
  void checkDrop(double now);
  void moveExplodes(double now);
  void moveDroppingBalls(double now);
  // The launcher moved on by the last step's time, its two balls with it.
  void updateAngle();
  void checkNextShootBall();
  void generateNextBallToShoot();
  int drawColour();
  // The colours a classic draw may take: those of the made rows, else those
  // still in the grid, else all of this level's.
  std::vector<bool> drawableColours() const;
  void addBallInfo(Cell cell, int ball);
  std::optional<Cell> ceilingCell(Point2 p, std::optional<Cell> lastHit) const;
  void unbindInput();
  int makeBall(int type, Layer layer, double x, double y);
  void removeBall(int& id);
  void ensureRow(int row);
  double launcherFieldX() const;
  void enterPhase(Phase phase, double now);

  bool arcade_;
  std::function<double()> random_, clock_;
  std::function<bool()> paused_;
  FieldEvents* events_;

  Phase phase_ = Phase::Idle;
  double phaseStart_ = 0;
  int currentLevel_ = 0, noOfTypes_ = 0;
  double moveSpeed_ = 0, startTopY_ = 0, topY_ = 0, weightY_ = 0;
  double startTime_ = 0, lastTime_ = 0, speedTime_ = 0, dt_ = 0;
  int lastFullRow_ = 0, ballGeneratedRow_ = 0;
  std::vector<bool> usedColors_;
  long long score_ = 0;

  std::vector<std::vector<int>> colours_, ballGrid_;
  std::map<int, BallRecord> balls_;
  int nextId_ = 1;
  int ballToShoot_ = 0, nextBallToShoot_ = 0, shootingBall_ = 0;
  std::vector<int> explodes_, droppingBalls_;
  std::vector<Star> stars_;

  Launcher launcher_;
  bool inputBound_ = false, buttonsBound_ = false;
};

} // namespace bubble

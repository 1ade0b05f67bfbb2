#include "field.hpp"

#include "config.hpp"
#include "levels.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace bubble {

using namespace Config;

namespace {

constexpr double DEG = 180 / std::numbers::pi;

double distance(Point2 a, Point2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Whether the stick rule tries direction `i` for a ball moving at the signed angle `a`.
bool directionAllowed(int i, double a) {
  switch (i) {
  case 0: return a <= -60;
  case 1: return a >= 60;
  case 2: return a <= 0;
  case 3: return a >= 0;
  case 4: return a <= 60;
  default: return a >= -60;
  }
}

} // namespace

Field::Field(Options options)
    : arcade_(options.arcade), random_(std::move(options.random)), clock_(std::move(options.clock)),
      paused_(std::move(options.paused)), events_(options.events), usedColors_(COLOUR_COUNT, false) {}

// ---- geometry ----

Point2 Field::centre(Cell cell) const {
  double x = (cell.r % 2 == 0 ? BALL_SIZE / 2 : BALL_SIZE) + BALL_SIZE * cell.c;
  return {x, topY_ + cell.r * ROW_SPACING + BALL_SIZE / 2};
}

bool Field::isOccupied(Cell cell) const {
  if (cell.r < 0 || cell.r >= rows() || cell.c < 0 || cell.c >= int(colours_[std::size_t(cell.r)].size()))
    return false;
  return colours_[std::size_t(cell.r)][std::size_t(cell.c)] != -1;
}

int Field::ballAt(Cell cell) const {
  if (!isValid(cell) || cell.r >= int(ballGrid_.size())) return 0;
  return ballGrid_[std::size_t(cell.r)][std::size_t(cell.c)];
}

double Field::launcherFieldX() const { return launcher_.x() - FIELD_X; }

void Field::setScore(long long score) {
  score_ = score;
  events_->scoreChanged(score);
}

// ---- balls ----

int Field::makeBall(int type, Layer layer, double x, double y) {
  int id = nextId_++;
  BallRecord& b = balls_[id];
  b.type = type;
  b.layer = layer;
  b.x = x;
  b.y = y;
  return id;
}

void Field::removeBall(int& id) {
  if (id) balls_.erase(id);
  id = 0;
}

void Field::ensureRow(int row) {
  while (rows() <= row) {
    colours_.emplace_back(std::size_t(rowLength(rows())), -1);
    ballGrid_.emplace_back(std::size_t(rowLength(int(ballGrid_.size()))), 0);
  }
}

// ---- levels ----

void Field::startLevel(int level) {
  double now = clock_();
  launcher_.halt();
  speedTime_ = ARCADE_SPEEDUP_SECONDS;
  std::fill(usedColors_.begin(), usedColors_.end(), false);
  LevelParams params = levelParams(level, arcade_);
  currentLevel_ = level;
  noOfTypes_ = params.colours;
  moveSpeed_ = params.speed;

  int rowCount = params.rows;
  colours_.assign(std::size_t(rowCount), {});
  for (int r = rowCount - 1; r >= 0; --r) {
    if (arcade_ && r % ARCADE_COLOUR_ROWS == 0) noOfTypes_ = std::min(COLOUR_COUNT, noOfTypes_ + 1);
    auto& row = colours_[std::size_t(r)];
    row.resize(std::size_t(rowLength(r)));
    for (int& cell : row) cell = std::min(noOfTypes_ - 1, int(random_() * noOfTypes_));
  }
  if (arcade_) noOfTypes_ = params.colours;

  startTopY_ = -(rowCount - BALL_INITIALROWS) * ROW_SPACING;
  topY_ = weightY_ = startTopY_;
  lastFullRow_ = rowCount - 1;

  ballGrid_.clear();
  for (int r = 0; r < rowCount; ++r) ballGrid_.emplace_back(std::size_t(rowLength(r)), 0);
  ballGeneratedRow_ = rowCount;
  for (int id : explodes_) balls_.erase(id);
  for (int id : droppingBalls_) balls_.erase(id);
  explodes_.clear();
  droppingBalls_.clear();

  generateBalls();
  if (arcade_) {
    startPlay(now);
  } else {
    events_->showLevel(level);
    enterPhase(Phase::LevelMessage, now);
  }
}

void Field::generateBalls() {
  int first = std::max(0, int(std::floor(-topY_ / ROW_SPACING)) - 1);
  if (ballGeneratedRow_ <= first) return;
  for (int r = ballGeneratedRow_ - 1; r >= first; --r) {
    if (r >= rows()) continue;
    for (int c = 0; c < rowLength(r); ++c) {
      int type = colours_[std::size_t(r)][std::size_t(c)];
      int& ball = ballGrid_[std::size_t(r)][std::size_t(c)];
      if (type == -1 || ball) continue;
      Point2 at = centre({c, r});
      ball = makeBall(type, Layer::Balls, at.x, at.y);
      usedColors_[std::size_t(type)] = true;
    }
  }
  if (arcade_) noOfTypes_ = int(std::count(usedColors_.begin(), usedColors_.end(), true));
  ballGeneratedRow_ = first;
}

void Field::moveBalls(double now, bool makeRows) {
  topY_ = startTopY_ + moveSpeed_ * (now - startTime_) / 1000;
  weightY_ = topY_;
  for (int r = rows() - 1; r >= ballGeneratedRow_ && r >= 0; --r) {
    double y = topY_ + r * ROW_SPACING + BALL_SIZE / 2;
    if (y < -BALL_SIZE / 2) break;
    for (int id : ballGrid_[std::size_t(r)])
      if (id) balls_[id].y = y;
  }
  if (makeRows) generateBalls();
  if (arcade_) {
    speedTime_ -= (now - lastTime_) / 1000;
    if (speedTime_ <= 0) {
      speedTime_ = ARCADE_SPEEDUP_SECONDS;
      double speed = moveSpeed_ + LEVEL_MOVESPEEDINCREASE;
      startTime_ = now - (moveSpeed_ * (now - startTime_) / 1000) / speed * 1000;
      moveSpeed_ = speed;
    }
  }
}

void Field::enterPhase(Phase phase, double now) {
  phase_ = phase;
  phaseStart_ = now;
}

void Field::startPlay() { startPlay(clock_()); }

void Field::startPlay(double now) {
  events_->hideMessage();
  generateNextBallToShoot();
  ballToShoot_ = nextBallToShoot_;
  nextBallToShoot_ = 0;
  balls_[ballToShoot_].y = BALL_SHOOTY;
  generateNextBallToShoot();
  shootingBall_ = 0;
  inputBound_ = buttonsBound_ = true;
  startTime_ = lastTime_ = now;
  enterPhase(Phase::Play, now);
}

void Field::tick() {
  double now = clock_();
  switch (phase_) {
  case Phase::LevelMessage:
    if (now - phaseStart_ >= MESSAGE_LEVELTIME) startPlay(now);
    break;
  case Phase::Play: onPlayTime(now); break;
  case Phase::Win: onWinTime(now); break;
  case Phase::WinWait:
    if (now - phaseStart_ >= MESSAGE_WINTIME) startLevel(currentLevel_ + 1);
    break;
  case Phase::GameOverFall: onGameOverTime(now); break;
  case Phase::GameOverWait:
    if (now - phaseStart_ >= MESSAGE_GAMEOVERTIME) {
      enterPhase(Phase::Over, now);
      events_->showPlayAgain();
    }
    break;
  default: break;
  }
}

void Field::onPlayTime(double now) {
  double seconds = (now - lastTime_) / 1000;
  if (paused_ && paused_()) {
    startTime_ += now - lastTime_;
    lastTime_ = now;
    return;
  }
  moveBalls(now, true);
  if (!arcade_) checkNextShootBall();
  moveShootingBall(seconds);
  if (phase_ != Phase::Play) return; // the shot won the level
  moveExplodes(now);
  moveDroppingBalls(now);
  if (checkGameOver(now)) return;
  dt_ = seconds;
  lastTime_ = now;
}

void Field::quit() {
  unbindInput();
  removeBall(ballToShoot_);
  removeBall(nextBallToShoot_);
  enterPhase(Phase::Idle, clock_());
}

void Field::unbindInput() { inputBound_ = false; }

// ---- aiming ----

void Field::pointerMove(double stageX, double stageY) {
  if (inputBound_ && launcher_.aimAt(stageX, stageY)) updateAngle();
}

void Field::keyDown(int keyCode) {
  if (inputBound_) launcher_.key(keyCode, true);
}

void Field::keyUp(int keyCode) {
  if (inputBound_) launcher_.key(keyCode, false);
}

void Field::updateAngle() {
  launcher_.update(dt_);
  double angle = launcher_.angle() / DEG;
  if (auto it = balls_.find(ballToShoot_); it != balls_.end()) it->second.x = launcherFieldX();
  if (auto it = balls_.find(nextBallToShoot_); it != balls_.end()) {
    it->second.x = launcherFieldX() - NEXT_BALL_DISTANCE * std::sin(angle);
    it->second.y = BALL_SHOOTY + NEXT_BALL_DISTANCE * std::cos(angle);
  }
}

// ---- colours of the launcher ----

std::vector<bool> Field::drawableColours() const {
  std::vector<bool> present(COLOUR_COUNT, false);
  bool any = false;
  for (int r = int(ballGrid_.size()) - 1; r >= ballGeneratedRow_ && r >= 0; --r)
    for (int id : ballGrid_[std::size_t(r)])
      if (id) any = present[std::size_t(balls_.at(id).type)] = true;
  if (any) return present;
  // No ball on screen, though rows above the top edge may still hold some.
  for (const auto& row : colours_)
    for (int type : row)
      if (type >= 0) any = present[std::size_t(type)] = true;
  if (any) return present;
  std::fill(present.begin(), present.begin() + std::max(1, noOfTypes_), true);
  return present;
}

int Field::drawColour() {
  int range = std::max(1, noOfTypes_);
  auto draw = [&] { return std::min(range - 1, int(random_() * range)); };
  if (arcade_) return draw();
  std::vector<bool> allowed = drawableColours();
  std::vector<int> choices;
  for (int c = 0; c < COLOUR_COUNT; ++c)
    if (allowed[std::size_t(c)]) choices.push_back(c);
  // Present colours always lie in the draw's range, but a source that keeps
  // missing them must not hold the game: after many misses take one directly.
  for (int tries = 0; tries < 64; ++tries)
    if (int c = draw(); allowed[std::size_t(c)] && c < range) return c;
  return choices[std::size_t(std::min(int(choices.size()) - 1, int(random_() * double(choices.size()))))];
}

void Field::generateNextBallToShoot() {
  nextBallToShoot_ = makeBall(drawColour(), Layer::Shooter, launcherFieldX(), BALL_SHOOTY + BALL_SIZE);
}

void Field::checkNextShootBall() {
  auto it = balls_.find(ballToShoot_);
  if (it == balls_.end() || drawableColours()[std::size_t(it->second.type)]) return;
  removeBall(ballToShoot_);
  ballToShoot_ = makeBall(drawColour(), Layer::Shooter, launcherFieldX(), BALL_SHOOTY);
}

// ---- the shot ----

void Field::shootBall(double stageX, double stageY) {
  if (!inputBound_ || shootingBall_) return;
  pointerMove(stageX, stageY);
  events_->play(Sound::Shoot);
  shootingBall_ = ballToShoot_;
  BallRecord& b = balls_[shootingBall_];
  b.speedX = std::sin(launcher_.angle() / DEG) * BALL_SHOOTSPEED;
  b.speedY = -std::cos(launcher_.angle() / DEG) * BALL_SHOOTSPEED;
  b.angle = launcher_.angle();
  ballToShoot_ = nextBallToShoot_;
  balls_[ballToShoot_].x = launcherFieldX();
  balls_[ballToShoot_].y = BALL_SHOOTY;
  generateNextBallToShoot();
  updateAngle();
}

void Field::launch(int type, Point2 from, double angle) {
  removeBall(shootingBall_);
  shootingBall_ = makeBall(type, Layer::Shooter, from.x, from.y);
  BallRecord& b = balls_[shootingBall_];
  b.speedX = std::sin(angle / DEG) * BALL_SHOOTSPEED;
  b.speedY = -std::cos(angle / DEG) * BALL_SHOOTSPEED;
  b.angle = angle;
}

void Field::moveShootingBall(double seconds) {
  if (!shootingBall_) return;
  BallRecord& ball = balls_[shootingBall_];
  int steps = int(std::floor(1000 * seconds / BALL_SIZE)) + 1;
  double dx = ball.speedX * seconds / steps, dy = ball.speedY * seconds / steps;
  double a = dx > 0 ? std::abs(ball.angle) : -std::abs(ball.angle);
  Point2 p{ball.x, ball.y};
  std::optional<Cell> stuck, lastHit;
  for (int i = 0; i < steps && !stuck; ++i) {
    p.x += dx;
    if (p.x <= BALL_SIZE / 2) {
      p.x = BALL_SIZE - p.x;
      dx = -dx;
      ball.speedX = -ball.speedX;
    } else if (p.x >= FIELD_WIDTH - BALL_SIZE / 2) {
      p.x = 2 * (FIELD_WIDTH - BALL_SIZE / 2) - p.x;
      dx = -dx;
      ball.speedX = -ball.speedX;
    }
    p.y += dy;
    if (auto hit = getHitPosition(p)) lastHit = hit;
    stuck = getStickPosition(p, a);
    if (!stuck && p.y <= topY_ + BALL_SIZE / 2) stuck = ceilingCell(p, lastHit);
  }
  if (stuck) {
    events_->play(Sound::Hit);
    p = centre(*stuck);
  }
  ball.x = p.x;
  ball.y = p.y;
  if (!stuck) return;
  int id = shootingBall_;
  shootingBall_ = 0;
  addBallInfo(*stuck, id);
  checkDestroy(*stuck);
}

// The cell a ball takes at the ceiling line. The rule names the cell under
// it or the one to its right; when both are taken (or the right one lies
// past the row's end) the ball must still stop here, or it would fly on
// above the field for ever.
std::optional<Cell> Field::ceilingCell(Point2 p, std::optional<Cell> lastHit) const {
  Cell under{int(std::floor(p.x / BALL_SIZE)), 0};
  if (!isOccupied(under)) return under;
  Cell right{under.c + 1, 0};
  if (isValid(right) && !isOccupied(right)) return right;
  auto nearestFree = [&](const std::vector<Cell>& cells) -> std::optional<Cell> {
    std::optional<Cell> best;
    for (Cell cell : cells)
      if (isValid(cell) && !isOccupied(cell) && (!best || distance(centre(cell), p) < distance(centre(*best), p)))
        best = cell;
    return best;
  };
  std::vector<Cell> topRow;
  for (int c = 0; c < rowLength(0); ++c) topRow.push_back({c, 0});
  if (auto free = nearestFree(topRow)) return free;
  if (lastHit)
    if (auto free = nearestFree(neighbours(*lastHit))) return free;
  std::vector<Cell> besideAny;
  for (int r = 0; r < rows(); ++r)
    for (int c = 0; c < rowLength(r); ++c)
      if (isOccupied({c, r}))
        for (Cell n : neighbours({c, r})) besideAny.push_back(n);
  return nearestFree(besideAny);
}

std::optional<Cell> Field::getHitPosition(Point2 p) const {
  int n = rows();
  int low = std::max(0, int(std::floor((p.y - topY_ - BALL_SIZE) / ROW_SPACING)) - 1);
  int high = low + 2;
  if (low >= n) low = n - 1;
  for (int r = high; r >= low && r >= 0; --r) {
    if (r >= n) continue;
    for (int c = 0; c < int(colours_[std::size_t(r)].size()); ++c)
      if (colours_[std::size_t(r)][std::size_t(c)] != -1 && distance(centre({c, r}), p) < BALL_HITSIZE)
        return Cell{c, r};
  }
  return std::nullopt;
}

std::optional<Cell> Field::getStickPosition(Point2 p, double a) const {
  auto hit = getHitPosition(p);
  if (!hit) return std::nullopt;
  Point2 C = centre(*hit);
  struct Candidate {
    int direction;
    double distance;
  };
  std::vector<Candidate> sorted;
  for (int i = 0; i < 6; ++i) {
    if (!directionAllowed(i, a)) continue;
    Direction d = STICK_DIRECTIONS[i];
    Point2 at{C.x + (d.dy == 0 ? BALL_SIZE : BALL_SIZE / 2) * d.dx, C.y + ROW_SPACING * d.dy};
    Candidate cand{i, distance(at, p)};
    auto pos = std::find_if(sorted.begin(), sorted.end(), [&](const Candidate& o) { return o.distance > cand.distance; });
    sorted.insert(pos, cand);
  }
  for (const Candidate& cand : sorted) {
    Cell cell = neighbourIn(*hit, STICK_DIRECTIONS[cand.direction]);
    if (isValid(cell) && !isOccupied(cell)) return cell;
  }
  return std::nullopt;
}

void Field::addBallInfo(Cell cell, int ball) {
  balls_[ball].layer = Layer::Balls;
  ensureRow(cell.r);
  colours_[std::size_t(cell.r)][std::size_t(cell.c)] = balls_[ball].type;
  ballGrid_[std::size_t(cell.r)][std::size_t(cell.c)] = ball;
}

// ---- groups and drops ----

std::vector<Cell> Field::getGroupPoints(Cell start) const {
  int type = colours_[std::size_t(start.r)][std::size_t(start.c)];
  std::vector<Cell> group{start};
  for (std::size_t i = 0; i < group.size(); ++i) {
    Cell cell = group[i];
    for (Cell n : neighbours(cell)) {
      if (!isValid(n)) continue;
      if (n.r < cell.r && (cell.r == 0 || n.r < ballGeneratedRow_)) continue;
      if (n.r > cell.r && cell.r == rows() - 1) continue;
      if (n.r >= rows() || colours_[std::size_t(n.r)][std::size_t(n.c)] != type) continue;
      int id = ballAt(n);
      double y = id ? balls_.at(id).y : centre(n).y;
      if (y <= -BALL_SIZE / 2) continue;
      if (std::find(group.begin(), group.end(), n) == group.end()) group.push_back(n);
    }
  }
  return group;
}

void Field::checkDestroy(Cell cell) {
  double now = clock_();
  std::vector<Cell> group = getGroupPoints(cell);
  int n = int(group.size());
  if (n < GROUPSIZE) return;
  setScore(score_ + SCORE_GROUP + (n - GROUPSIZE) * SCORE_EXTRABALL);
  int top = cell.r;
  for (Cell g : group) {
    int& id = ballGrid_[std::size_t(g.r)][std::size_t(g.c)];
    if (id) {
      const BallRecord& was = balls_[id];
      int clip = makeBall(was.type, Layer::Explodes, was.x, was.y);
      balls_[clip].startTime = now;
      explodes_.push_back(clip);
      removeBall(id);
    }
    colours_[std::size_t(g.r)][std::size_t(g.c)] = -1;
    top = std::min(top, g.r);
  }
  if (top <= lastFullRow_) lastFullRow_ = top - 1;
  checkDrop(now);
  while (!colours_.empty() &&
         std::all_of(colours_.back().begin(), colours_.back().end(), [](int t) { return t == -1; })) {
    colours_.pop_back();
    ballGrid_.pop_back();
  }
  events_->play(Sound::Group);
  checkWin(now);
}

void Field::checkDrop(double now) {
  int first = lastFullRow_ + 1, n = rows();
  if (first >= n) return;
  std::vector<std::vector<char>> held;
  for (int r = first; r < n; ++r) held.emplace_back(colours_[std::size_t(r)].size(), 0);
  auto mark = [&](Cell c) -> char& { return held[std::size_t(c.r - first)][std::size_t(c.c)]; };
  std::vector<Cell> list;
  for (int c = 0; c < rowLength(first); ++c)
    if (isOccupied({c, first})) {
      list.push_back({c, first});
      mark({c, first}) = 1;
    }
  for (std::size_t i = 0; i < list.size(); ++i) {
    Cell cell = list[i];
    for (Cell nb : neighbours(cell)) {
      if (nb.r < cell.r && cell.r <= first) continue;
      if (nb.r > cell.r && cell.r == n - 1) continue;
      if (!isValid(nb) || !isOccupied(nb) || mark(nb)) continue;
      mark(nb) = 1;
      list.push_back(nb);
    }
  }
  int dropped = 0;
  for (int r = first; r < n; ++r)
    for (int c = 0; c < rowLength(r); ++c) {
      if (!isOccupied({c, r}) || mark({c, r})) continue;
      int& id = ballGrid_[std::size_t(r)][std::size_t(c)];
      if (!id) {
        Point2 at = centre({c, r});
        id = makeBall(colours_[std::size_t(r)][std::size_t(c)], Layer::Balls, at.x, at.y);
      }
      BallRecord& b = balls_[id];
      b.startTime = now;
      b.startY = b.y;
      droppingBalls_.push_back(id);
      id = 0;
      colours_[std::size_t(r)][std::size_t(c)] = -1;
      ++dropped;
    }
  int multiplier = 1;
  if (dropped > 7) {
    events_->play(Sound::Gliss);
    multiplier = 2;
  }
  if (dropped) setScore(score_ + dropped * SCORE_DROP * multiplier);
}

void Field::moveExplodes(double now) {
  std::erase_if(explodes_, [&](int id) {
    BallRecord& b = balls_[id];
    double p = (now - b.startTime) / EXPLODE_TIME;
    if (p >= 1) {
      balls_.erase(id);
      return true;
    }
    b.rotation = EXPLODE_DEGREES * p;
    b.scale = 1 - p;
    return false;
  });
}

void Field::moveDroppingBalls(double now) {
  std::erase_if(droppingBalls_, [&](int id) {
    BallRecord& b = balls_[id];
    double s = (now - b.startTime) / 1000;
    b.y = b.startY + BALL_DROPACCELERATION * s * s / 2;
    if (b.y > STAGE_HEIGHT + BALL_SIZE / 2) {
      balls_.erase(id);
      return true;
    }
    return false;
  });
}

// ---- the end of a level ----

void Field::checkWin(double now) {
  if (!colours_.empty()) return;
  unbindInput();
  removeBall(ballToShoot_);
  removeBall(nextBallToShoot_);
  int starRows = std::max(1, int(std::floor((BALL_SHOOTY - topY_) / BALL_SIZE)));
  stars_.clear();
  for (int k = 0; k < starRows; ++k)
    for (int c = 0; c < BALL_DIMENSIONX; ++c)
      stars_.push_back({BALL_SIZE / 2 + BALL_SIZE * c, BALL_SHOOTY - BALL_SIZE / 2 - BALL_SIZE * k, false, 1});
  events_->showWin();
  events_->play(Sound::Win);
  startTime_ = lastTime_ = now;
  enterPhase(Phase::Win, now);
}

void Field::onWinTime(double now) {
  moveExplodes(now);
  moveDroppingBalls(now);
  for (std::size_t i = 0; i < stars_.size(); ++i) {
    Star& star = stars_[i];
    double offset = STAR_APPEARINTERVAL * double(i);
    double e = now - startTime_ - offset;
    if (e <= 0 || e >= STAR_APPEARTIME) {
      star.visible = false;
      continue;
    }
    if (lastTime_ - startTime_ - offset <= 0) {
      star.visible = true;
      setScore(score_ + SCORE_STAR);
    }
    star.alpha = 1 - e / STAR_APPEARTIME;
  }
  double lastE = now - startTime_ - STAR_APPEARINTERVAL * double(stars_.size() - 1);
  if (stars_.empty() || lastE >= STAR_APPEARTIME) {
    stars_.clear();
    enterPhase(Phase::WinWait, now);
  }
  lastTime_ = now;
}

bool Field::checkGameOver(double now) {
  if (topY_ + (rows() - 1) * ROW_SPACING + BALL_SIZE <= BALL_SHOOTY) return false;
  events_->reportGameState("game_end");
  unbindInput();
  removeBall(ballToShoot_);
  removeBall(nextBallToShoot_);
  removeBall(shootingBall_);
  events_->showGameOver();
  startTopY_ = topY_;
  moveSpeed_ = BALL_GAMEOVERSPEED;
  events_->play(Sound::GameOver);
  startTime_ = lastTime_ = now;
  enterPhase(Phase::GameOverFall, now);
  return true;
}

void Field::onGameOverTime(double now) {
  double g = ballGeneratedRow_;
  double reach = BALL_SHOOTY - startTopY_ - g * ROW_SPACING;
  bool over = false;
  if ((now - startTime_) * BALL_GAMEOVERSPEED / 1000 >= reach) {
    now = startTime_ + reach * 1000 / BALL_GAMEOVERSPEED;
    over = true;
  }
  moveBalls(now, false);
  weightY_ = topY_ + g * ROW_SPACING;
  moveExplodes(now);
  moveDroppingBalls(now);
  lastTime_ = now;
  if (!over) return;
  events_->show3rdPartyAd("gameOver");
  enterPhase(Phase::GameOverWait, clock_());
}

// ---- set-ups for tests ----

void Field::setGrid(std::vector<std::vector<int>> colours, double topY, int noOfTypes) {
  noOfTypes_ = noOfTypes;
  balls_.clear();
  explodes_.clear();
  droppingBalls_.clear();
  ballToShoot_ = nextBallToShoot_ = shootingBall_ = 0;
  colours_ = std::move(colours);
  topY_ = startTopY_ = weightY_ = topY;
  moveSpeed_ = 0;
  startTime_ = lastTime_ = clock_();
  ballGrid_.clear();
  for (int r = 0; r < rows(); ++r) ballGrid_.emplace_back(std::size_t(rowLength(r)), 0);
  ballGeneratedRow_ = rows();
  lastFullRow_ = -1;
  generateBalls();
}

} // namespace bubble

#pragma once
// The ball records of the field, one for each clip the page shows: their
// making and removal, and the two animations a ball may leave the field by,
// bursting in place and falling off the bottom.
#include "hex_grid.hpp"

#include <map>
#include <vector>

namespace bubble {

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

class BallSet {
public:
  // The new record's id: ids only grow, so the page stacks newer clips above older ones.
  int makeBall(int type, Layer layer, Point2 at);
  // Takes the record away and clears the id that named it; an id of 0 names none.
  void removeBall(int& id);
  // Every record, the animated ones too.
  void clear();

  BallRecord& at(int id) { return records_.at(id); }
  const BallRecord& at(int id) const { return records_.at(id); }
  // The record of `id`, or null when it has none.
  BallRecord* find(int id);
  const std::map<int, BallRecord>& records() const { return records_; }

  // The ball `id` bursts: a burst clip of its colour takes its place from `now`.
  void explode(int& id, double now);
  // The ball `id` starts falling from where it is at `now`.
  void drop(int id, double now);
  // Burst clips turn and shrink, then go.
  void moveExplodes(double now);
  // Falling balls speed up until they are below the stage, then go.
  void moveDroppingBalls(double now);
  // Ends both animations at once, taking their balls away.
  void removeAnimated();
  const std::vector<int>& explodes() const { return explodes_; }
  const std::vector<int>& droppingBalls() const { return droppingBalls_; }

private:
  std::map<int, BallRecord> records_;
  int nextId_ = 1;
  std::vector<int> explodes_, droppingBalls_;
};

} // namespace bubble

/*
 * Animates balls on their way out from a start time stamped in each record, so a late or skipped
 * step changes nothing in the path. explode and drop put an id on a list; the two movers then work
 * out the record's look from the time passed, and take record and list entry away together. An id
 * on a list must keep its record until then, because at() throws when it is gone.
 */
#include "ball_set.hpp"

#include "config.hpp"

#include <algorithm>

namespace bubble {

using namespace Config;

int BallSet::makeBall(int type, Layer layer, Point2 at) {
  int id = nextId_++;
  BallRecord& b = records_[id];
  b.type = type;
  b.layer = layer;
  b.x = at.x;
  b.y = at.y;
  return id;
}

void BallSet::removeBall(int& id) {
  if (id) records_.erase(id);
  id = 0;
}

void BallSet::clear() {
  records_.clear();
  explodes_.clear();
  droppingBalls_.clear();
}

BallRecord* BallSet::find(int id) {
  auto it = records_.find(id);
  return it == records_.end() ? nullptr : &it->second;
}

void BallSet::explode(int& id, double now) {
  // The reference outlives makeBall, since adding to a std::map moves no other record.
  const BallRecord& was = records_.at(id);
  int clip = makeBall(was.type, Layer::Explodes, {was.x, was.y});
  records_.at(clip).startTime = now;
  explodes_.push_back(clip);
  removeBall(id);
}

void BallSet::drop(int id, double now) {
  BallRecord& b = records_.at(id);
  b.startTime = now;
  b.startY = b.y;
  droppingBalls_.push_back(id);
}

void BallSet::moveExplodes(double now) {
  std::erase_if(explodes_, [&](int id) {
    BallRecord& b = records_.at(id);
    // At 50 ms of 200, p is 0.25: turned 22.5 degrees, scaled to 0.75.
    double p = (now - b.startTime) / EXPLODE_TIME;
    if (p >= 1) {
      records_.erase(id);
      return true;
    }
    b.rotation = EXPLODE_DEGREES * p;
    b.scale = 1 - p;
    return false;
  });
}

void BallSet::moveDroppingBalls(double now) {
  std::erase_if(droppingBalls_, [&](int id) {
    BallRecord& b = records_.at(id);
    double s = (now - b.startTime) / 1000;
    b.y = b.startY + BALL_DROPACCELERATION * s * s / 2;
    if (b.y > STAGE_HEIGHT + BALL_SIZE / 2) {
      records_.erase(id);
      return true;
    }
    return false;
  });
}

void BallSet::removeAnimated() {
  for (int id : explodes_) records_.erase(id);
  for (int id : droppingBalls_) records_.erase(id);
  explodes_.clear();
  droppingBalls_.clear();
}

} // namespace bubble

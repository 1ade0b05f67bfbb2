/*
 * Counts removed tiles towards the level's goals and keeps the displayed score, goals and progress
 * in step with each count.
 */
#include "goals.hpp"

#include <algorithm>

namespace slidematch {

void Goals::setup(int level, std::int32_t runScore) {
  // Targets grow up to level 3: 10, 20, then 30 of each colour, 210 in all.
  int l = std::min(level, 3);
  score = runScore;
  task = totalTask = 0;
  for (Task& t : taskArr) {
    t = {0, Config::task_first + Config::task_step * (l - 1)};
    totalTask += t.target;
  }
  goalShown.fill(true);
  progressFrame = 1;
  shownScore = score;
}

void Goals::addBox(const Cards& tile) {
  if (tile.id() >= EMPTY) return;
  auto c = std::size_t(tile.id() - 1);
  Task& t = taskArr[c];
  ++t.counter;
  score += 50;
  shownScore = score;
  // Surplus tiles still score 50 but leave task alone, so one colour cannot make up for another.
  if (t.counter > t.target) {
    t.counter = t.target;
  } else {
    ++task;
    if (t.counter >= t.target) goalShown[c] = false;
  }
  // With a total of 210, frame 3 starts at 106, frame 4 at 141 and frame 5 at 210.
  if (task >= totalTask) {
    task = totalTask;
    progressFrame = 5;
  } else if (task > 2.0 * totalTask / 3) {
    progressFrame = 4;
  } else if (task > totalTask / 2.0) {
    progressFrame = 3;
  } else {
    progressFrame = 2;
  }
}

std::string Goals::goalText(int colour) const {
  const Task& t = taskArr[std::size_t(colour - 1)];
  return std::to_string(t.counter) + "/" + std::to_string(t.target);
}

} // namespace slidematch

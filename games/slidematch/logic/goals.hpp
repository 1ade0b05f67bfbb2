#pragma once
// The run's score and the level's goals: so many removed tiles of each of
// the seven colours. Besides the numbers it holds what their displays show:
// the score text (which the level bonus leaves alone until the next level
// starts), the progress clip's frame and each goal's text and visibility.
#include "cards.hpp"

#include <array>
#include <cstdint>
#include <string>

namespace slidematch {

class Goals {
public:
  struct Task {
    int counter = 0, target = 0;
  };

  // The goal part of a level start.
  void setup(int level, std::int32_t runScore);
  // One removed tile; an empty one counts nothing.
  void addBox(const Cards& tile);
  void addBonus(std::int32_t bonus) { score += bonus; }
  bool allMet() const { return task == totalTask; }

  std::int32_t score = 0;
  std::array<Task, Config::num> taskArr{};
  int task = 0, totalTask = 0;

  std::int32_t shownScore = 0; // txt_score
  int progressFrame = 1;       // mc_task, 1 to 5
  std::array<bool, Config::num> goalShown{};
  std::string goalText(int colour) const;
};

} // namespace slidematch

#pragma once
// What a level is made of, the same formulas in both modes.
namespace bubble {

struct LevelParams {
  int rows;
  int colours;
  double speed; // units per second
};

LevelParams levelParams(int level, bool arcade);

} // namespace bubble

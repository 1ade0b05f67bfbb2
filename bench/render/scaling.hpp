#pragma once
// Frames of big, mostly still trees shown as a window shows them: the
// change check, then a drawing of the area it found changed.
#include <benchmark/benchmark.h>

namespace bench {

// `objects` still shapes in groups of 100 over the window, and one 16 by
// 16 marker moving a pixel a frame above them.
void ScalingOneMoving(benchmark::State& state, int objects);
// A field of 70 balls with radial gradients descending `step` pixels a frame.
void GradientBallsDescending(benchmark::State& state, double step);

} // namespace bench

// The mahjong module as the host runs it, each frame drawn as the window
// draws it (bench/frames). The figures are the median CPU time of one frame
// of the idle menu (goal: 5 % of a core) and of play.
#include "module_frames.hpp"

#include <stdexcept>

namespace {

using bench_frames::measureFrames;
using bench_frames::ModuleFrames;

class Game : public ModuleFrames {
public:
  Game() : ModuleFrames("mahjong", "mahjong.qfm") {}
  // Time passes in steps of 100 ms, a frame drawn after each.
  void advance(std::int64_t ms) {
    for (std::int64_t t = 0; t < ms; t += 100) {
      qf::Loop::instance().advance(100);
      frame();
    }
  }
  void press(const std::string& name) {
    auto target = stage().findByName(name, true);
    if (!target) throw std::runtime_error("no " + name + " on the stage");
    ModuleFrames::press(*target);
  }
};

void MenuFrame(benchmark::State& state) {
  Game game;
  game.advance(1000);
  // The idle menu may keep 5 % of a core busy: that share of each frame's time.
  measureFrames(state, game, 0.05 * 1e3 / game.frameRate());
}
BENCHMARK(MenuFrame)->Iterations(300)->UseManualTime()->Unit(benchmark::kMillisecond);

// Level 1 under way, its shuffling overlay played out: the clock counts down.
void PlayScreenFrame(benchmark::State& state) {
  Game game;
  game.press("d_Play");
  game.advance(3000);
  measureFrames(state, game, 3);
}
BENCHMARK(PlayScreenFrame)->Iterations(300)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

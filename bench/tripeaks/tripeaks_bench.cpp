// The tri-peaks module as the host runs it, each frame drawn as the window
// draws it (bench/frames). The figures are the median CPU time of one frame
// of the idle menu and of play (the deal's flights, stock turns with their
// refill, the clock), each beside its goal.
#include "module_frames.hpp"

#include <stdexcept>

namespace {

using bench_frames::measureFrames;
using bench_frames::ModuleFrames;

class Game : public ModuleFrames {
public:
  Game() : ModuleFrames("tripeaks", "tripeaks.qfm") {}
  void advance(std::int64_t ms) { qf::Loop::instance().advance(ms); }
  void click(const std::string& name) {
    auto button = harness().loader()->findByName(name, true);
    if (!button) throw std::runtime_error("no " + name + " on the screen");
    press(*button);
  }
};

// The menu once the splash is over: nothing moves.
void MenuFrame(benchmark::State& state) {
  Game game;
  game.advance(1000);
  // The idle menu may keep 5 % of a core busy: that share of each frame's time.
  measureFrames(state, game, 0.05 * 1e3 / game.frameRate());
}
BENCHMARK(MenuFrame)->Iterations(300)->UseManualTime()->Unit(benchmark::kMillisecond);

// Play from the deal on: the rows fly in, then a stock card is turned every
// twenty frames until the refill flies in; the clock runs throughout.
void PlayScreenFrame(benchmark::State& state) {
  Game game;
  game.advance(1000);
  game.click("d_Play");
  measureFrames(state, game, 3, [&](std::size_t frame) {
    if (frame > 40 && frame % 20 == 0) game.press({448, 523});
  });
}
BENCHMARK(PlayScreenFrame)->Iterations(900)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

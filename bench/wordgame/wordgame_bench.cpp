// The word game module as the host runs it, each frame drawn as the window
// draws it (bench/frames). The figure is the median CPU time of one frame
// (loop work, finding what changed, and drawing).
#include "module_frames.hpp"

#include <stdexcept>
#include <string>

namespace {

using bench_frames::measureFrames;
using bench_frames::ModuleFrames;

class Game : public ModuleFrames {
public:
  Game() : ModuleFrames("wordgame", "wordgame.qfm") {}
  void advance(std::int64_t ms) { qf::Loop::instance().advance(ms); }
  // Presses a button of the game screen by its name.
  void click(const std::string& name) {
    auto main = harness().loader()->child<qf::DisplayObjectContainer>("main");
    auto screen = main ? main->child<qf::DisplayObjectContainer>("GameMC") : nullptr;
    auto button = screen ? screen->getChildByName(name) : nullptr;
    if (!button) throw std::runtime_error("no " + name + " on the screen");
    press(*button);
  }
};

// The main menu once its help has faded in: the arrow bobs, little else moves.
void MenuFrame(benchmark::State& state) {
  Game game;
  game.advance(1000);
  // The idle menu may keep 5 % of a core busy: that share of each frame's time.
  measureFrames(state, game, 0.05 * 1e3 / game.frameRate());
}
BENCHMARK(MenuFrame)->Iterations(300)->UseManualTime()->Unit(benchmark::kMillisecond);

// A game under way: the tiles, the hidden words, the swinging figure and its clock.
void PlayScreenFrame(benchmark::State& state) {
  Game game;
  game.click("btnNewGame");
  game.advance(6000);
  measureFrames(state, game, 3);
}
BENCHMARK(PlayScreenFrame)->Iterations(300)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

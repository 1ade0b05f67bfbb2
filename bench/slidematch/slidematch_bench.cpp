// The slide-match game's hot paths, each printed with its goal: the group
// finder (it runs on every pointer move of a drag), one tick of a level
// under way, a fresh fill with the passes its sortOut needed, a language
// switch re-laying out every caption of the game screen, and a play frame
// drawn as the window draws it (only the part that changed).
#include "main_screen.hpp"

#include "studio/caption.hpp"
#include "studio/helpers.hpp"
#include "studio/my_config.hpp"
#include "studio/my_game.hpp"
#include "studio/save.hpp"
#include "studio/sound_output.hpp"

#include "qfgameapi/QFGameAPI.hpp"

#include "qf/files.hpp"
#include "qf/internal/frame_changes.hpp"
#include "qf/internal/render.hpp"
#include "qf/loop.hpp"
#include "qf/stage.hpp"
#include "qf/symbol_library.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <unistd.h>

namespace fs = std::filesystem;
namespace studio = QF_STUDIO_NS;

namespace {

using slidematch::Game;

struct SilentEffects : slidematch::BoardEffects {
  void vanishAt(double, double, int) override {}
  void removeSound() override {}
};

double threadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Runs `body` once an iteration on the thread's CPU clock; the figure is the median.
void measure(benchmark::State& state, double goal, double unit, const char* unitName, const std::function<void()>& body) {
  std::vector<double> times;
  for (auto _ : state) {
    double start = threadCpuSeconds();
    body();
    double spent = threadCpuSeconds() - start;
    state.SetIterationTime(spent);
    times.push_back(spent * unit);
  }
  std::nth_element(times.begin(), times.begin() + std::ptrdiff_t(times.size() / 2), times.end());
  double median = times[times.size() / 2];
  state.counters[std::string("median_") + unitName] = median;
  state.counters[std::string("goal_") + unitName] = goal;
  state.SetLabel(median < goal ? "meets the goal" : "misses the goal");
}

// A level 18 board under way: big tiles, locks and time-locks come every 60 ticks.
struct RunningLevel {
  RunningLevel() {
    game.level = 18;
    game.init();
    for (int i = 0; i < 600; ++i) game.onFrame();
  }
  qf::SeededRandom random{11};
  SilentEffects effects;
  Game game{random, effects};
};

void GroupFinderOnADraggedLine(benchmark::State& state) {
  RunningLevel level;
  auto& board = level.game.board;
  for (int row = 0; row < slidematch::ROWS; ++row) board.at(3, row)->type = slidematch::DRAGGED;
  std::size_t groups = 0;
  measure(state, 20, 1e6, "us", [&] { groups += board.finder().getClickAll(board, true).size(); });
  benchmark::DoNotOptimize(groups);
}
BENCHMARK(GroupFinderOnADraggedLine)->Iterations(20000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Ticks of a level under way, a move made every 15 ticks so that falls,
// vanishes and cascades are part of the mix.
void TickOfALevelUnderWay(benchmark::State& state) {
  RunningLevel level;
  Game& game = level.game;
  int tick = 0;
  measure(state, 0.5, 1e3, "ms", [&] {
    if (++tick % 15 == 0) {
      int col = tick / 15 % slidematch::COLS;
      double x = slidematch::PITCH * col + 29, y = 29;
      game.press(game.board.at(col, 0), x, y);
      game.move(x, y + 10);
      game.move(x, y + 59 * (1 + tick % 5));
      game.release();
    }
    if (game.onFrame() != Game::Tick::Running) {
      game.level = 18;
      game.init();
    }
  });
}
BENCHMARK(TickOfALevelUnderWay)->Iterations(3000)->UseManualTime()->Unit(benchmark::kMillisecond);

void FreshFill(benchmark::State& state) {
  qf::SeededRandom random{5};
  SilentEffects effects;
  Game game{random, effects};
  double passes = 0, fills = 0;
  measure(state, 1, 1e3, "ms", [&] {
    game.board.fill();
    passes += game.board.lastSortOutPasses();
    ++fills;
  });
  state.counters["sortOut_passes"] = passes / fills;
}
BENCHMARK(FreshFill)->Iterations(2000)->UseManualTime()->Unit(benchmark::kMillisecond);

class NoSounds : public studio::SoundOutput {
public:
  bool has(const std::string&) const override { return true; }
  void play(const std::string&, int) override {}
  void stopAll() override {}
};

// The game screen on the module's library, on a stage, with the API a module would have.
class Screen {
public:
  // The API is made once for the program, on the one stage, as a module makes it once for its load.
  static qf::Stage& stage() {
    static qf::Stage s{1024, 600};
    static bool made = (QF_HOSTAPI_NS::QFGameAPI::create(&s, "bench"), true);
    (void)made;
    return s;
  }
  Screen() : stage_(stage()) {
    const char* tmp = std::getenv("TEST_TMPDIR");
    storage_ = fs::path(tmp ? tmp : fs::temp_directory_path().string()) / ("bench-slidematch-" + std::to_string(getpid()));
    fs::remove_all(storage_);
    qf::Loop::instance().useManualClock();
    qf::Files::setStorageFolder(storage_);
    studio::SoundOutput::use(std::make_shared<NoSounds>());
    studio::Helpers::start(studio::Build::slideMatch(), nullptr);
    studio::Save::startNewRun();
    qf::Loop::instance().setFrameHandler([this] { stage_.runFrame(); });
    auto bytes = qf::packSymbolLibraryFolder(SLIDEMATCH_LIBRARY_DIR, nullptr);
    library_ = bytes ? qf::SymbolLibrary::load(*bytes, nullptr) : nullptr;
    if (!library_) throw std::runtime_error("the slide-match library does not load");
    for (const auto& name : library_->names())
      if (name.rfind(studio::Caption::SYMBOL_PREFIX, 0) == 0) library_->registerClass<studio::Caption>(name);
    library_->registerClass<slidematch::TileView>("Cards");
    library_->registerClass<slidematch::VanishClip>("Vanish");
    library_->registerClass("Main", [this](const qf::Symbol& s) {
      return std::make_shared<slidematch::Main>(s, *library_, random_);
    });
    screen_ = library_->createAs<slidematch::Main>("Main");
    stage_.addChild(screen_);
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, stage_.windowWidth(), stage_.windowHeight());
    qf::Loop::instance().runFrames(2);
    qf::renderStage(stage_, surface_);
    changes_.changed(stage_);
  }
  ~Screen() {
    stage_.removeChildren();
    screen_.reset();
    qf::Loop::instance().setFrameHandler(nullptr);
    studio::SoundOutput::use(nullptr);
    cairo_surface_destroy(surface_);
    fs::remove_all(storage_);
  }
  // One frame as the window runs it: the loop's frame, then what changed drawn.
  void frame() {
    qf::Loop::instance().runFrames(1);
    if (std::optional<qf::Rect> area = changes_.changed(stage_)) qf::renderStage(stage_, surface_, &*area);
  }
  void drag(int col, double dy) {
    double x = 276 + slidematch::PITCH * col + 29, y = 64 + 29;
    stage_.pointerMove({x, y});
    stage_.pointerPress({x, y});
    stage_.pointerMove({x, y + 10});
    stage_.pointerMove({x, y + dy});
    stage_.pointerRelease({x, y + dy});
  }

private:
  qf::Stage& stage_;
  fs::path storage_;
  qf::SeededRandom random_{3};
  std::shared_ptr<qf::SymbolLibrary> library_;
  std::shared_ptr<slidematch::Main> screen_;
  cairo_surface_t* surface_ = nullptr;
  qf::FrameChanges changes_;
};

void LanguageSwitchOnTheGameScreen(benchmark::State& state) {
  Screen screen;
  std::size_t next = 0;
  const auto& languages = studio::MyConfig::arr;
  measure(state, 16, 1e3, "ms", [&] { studio::MyGame::setLanguage(std::string(languages[next++ % languages.size()].tag)); });
}
BENCHMARK(LanguageSwitchOnTheGameScreen)->Iterations(160)->UseManualTime()->Unit(benchmark::kMillisecond);

// Play: a move dragged every 20 frames, its tiles vanishing and falling.
void PlayFrame(benchmark::State& state) {
  Screen screen;
  int frame = 0;
  measure(state, 3, 1e3, "ms", [&] {
    if (++frame % 20 == 0) screen.drag(frame / 20 % slidematch::COLS, 59 * (1 + frame % 3));
    screen.frame();
  });
}
BENCHMARK(PlayFrame)->Iterations(600)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

// The falling-blocks front end on its packed assets. Goals: the start-up
// proper (store, fonts, sound facade with the whole song container read,
// menu with its six text pages drawn ahead, settings bar) under 100 ms; the
// saved-game picture under 50 ms; the six text pages within 16 MB of
// pictures (the runtime's pictures are 32-bit, so no page can be kept as
// 8-bit alpha; every line is as wide as the page); one frame of the play
// screen, drawn, under 3 ms.
#include "main.hpp"
#include "resource_manager.hpp"
#include "runtime_services.hpp"
#include "stand_in_play_screen.hpp"
#include "text_viewer.hpp"

#include "qf/bitmap.hpp"
#include "qf/random.hpp"
#include "qf/stage.hpp"
#include "qf/symbol_library.hpp"

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {

using namespace fallingblocks;

std::shared_ptr<const ResourceManager> resources() {
  static auto made = [] {
    std::ifstream in(FALLINGBLOCKS_ASSETS_FILE, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    auto loaded = qf::SymbolLibrary::load(bytes, &error);
    if (!loaded) throw std::runtime_error("cannot load the falling-blocks assets: " + error);
    return std::make_shared<const ResourceManager>(std::shared_ptr<const qf::SymbolLibrary>(loaded));
  }();
  return made;
}

class NoHost final : public HostLink {
public:
  void showMoreGames() override {}
  void requestQuit() override {}
};

struct Front {
  qf::Stage stage{1024, 600};
  NoHost host;
  qf::SeededRandom random{3};
  double now = 0;
  std::shared_ptr<Main> main = std::make_shared<Main>(
      MainPorts{resources(), [this] { return makeRuntimeServices(*resources(), nullptr, "en", random); },
                makeStandInPlayScreen, host, [this] { return now; }});
  Front() {
    stage.addChild(main);
    main->showSplash(stage);
    main->onContainerReady();
    now = 2001;
  }
};

void startUpProperWithTheSongs_goal_under_100ms(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto front = std::make_unique<Front>();
    state.ResumeTiming();
    front->main->frame();
    benchmark::DoNotOptimize(front->main->started());
    state.PauseTiming();
    front.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(startUpProperWithTheSongs_goal_under_100ms)->Unit(benchmark::kMillisecond);

// A started front end with a new game on the play screen (saved at its start).
struct Playing : Front {
  Playing() {
    main->frame();
    main->startGame();
    for (int i = 0; i < 40; ++i) {
      now += FrameSmoother::FRAME_TIME;
      main->frame();
    }
  }
};

void savedGamePicture_goal_under_50ms(benchmark::State& state) {
  Playing front;
  FrontServices& s = *front.main->services();
  Cursor cursor(front.stage);
  SavedGameInfo info(FrontKit{*s.labels, *resources(), cursor, *s.storage}, [&] {
    return makeStandInPlayScreen(PlayScreenContext{GameBoardPorts{s.random, *s.platformRandom, *s.storage},
                                                   *resources(), *s.labels, cursor, *s.audio, *front.main});
  });
  if (!s.storage->exists(Storage::SAVED_GAME)) state.SkipWithError("no saved game");
  for (auto _ : state) info.updateScreenshot();
}
BENCHMARK(savedGamePicture_goal_under_50ms)->Unit(benchmark::kMillisecond);

void textPagesPictures_goal_under_16MB(benchmark::State& state) {
  Front front;
  front.main->frame();
  const TextViewer& viewer = *front.main->menu()->textViewer();
  double bytes = 0;
  for (auto _ : state) {
    bytes = 0;
    for (int page : {MenuText::INSTRUCTIONS_PAGE, MenuText::CREDITS_PAGE})
      for (int language = 0; language < LANGUAGE_COUNT; ++language) {
        const auto& label = viewer.page(page, language);
        for (const auto& line : label->lines())
          if (line->bitmapData) bytes += 4.0 * line->bitmapData->width() * line->bitmapData->height();
      }
  }
  state.counters["MB"] = bytes / (1024 * 1024);
  state.counters["budget_MB"] = 16;
}
BENCHMARK(textPagesPictures_goal_under_16MB)->Iterations(1);

void playFrameDrawn_goal_under_3ms(benchmark::State& state) {
  Playing front;
  qf::BitmapData target(1024, 600, false, 0);
  for (auto _ : state) {
    front.now += FrameSmoother::FRAME_TIME;
    front.main->frame();
    target.draw(*front.main);
  }
}
BENCHMARK(playFrameDrawn_goal_under_3ms)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

// Text work of the falling-blocks kit on its packed fonts. Goals: measuring
// at least a million glyphs a second (the counters and popups measure every
// frame); the help pages of all three languages, wrapped at 608 pixels and
// centred as the menus build them at start, built in under 20 ms together.
#include "font.hpp"
#include "label.hpp"
#include "menu_text.hpp"
#include "resource_manager.hpp"
#include "utf8.hpp"

#include "qf/symbol_library.hpp"

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {

using namespace fallingblocks;

std::shared_ptr<const qf::SymbolLibrary> assets() {
  static auto library = [] {
    std::ifstream in(FALLINGBLOCKS_ASSETS_FILE, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    auto loaded = qf::SymbolLibrary::load(bytes, &error);
    if (!loaded) throw std::runtime_error("cannot load the falling-blocks assets: " + error);
    return std::shared_ptr<const qf::SymbolLibrary>(loaded);
  }();
  return library;
}

void fontMeasure_goal_at_least_1M_glyphs_per_second(benchmark::State& state) {
  ResourceManager resources(assets());
  Fonts fonts(resources);
  const Font& font = fonts.get(FONT_MAIN);
  std::string_view page = MenuText::TEXTS[MenuText::INSTRUCTIONS_PAGE][EN];
  const auto glyphs = std::int64_t(utf8::length(page));
  for (auto _ : state) benchmark::DoNotOptimize(font.getWidth(page));
  state.SetItemsProcessed(state.iterations() * glyphs);
}
BENCHMARK(fontMeasure_goal_at_least_1M_glyphs_per_second);

void helpPagesInThreeLanguages_goal_under_20ms(benchmark::State& state) {
  ResourceManager resources(assets());
  Fonts fonts(resources);
  CurrentLanguage current;
  Texts texts(current);
  LabelKit kit{fonts, texts, {{60, 120, 140, 400, 150, 1000}, "1.41 TWX"}};
  for (auto _ : state)
    for (int lang = 0; lang < LANGUAGE_COUNT; ++lang) {
      Label page(kit, MenuText::INSTRUCTIONS_PAGE, lang, {.wrapWidth = 608, .align = ALIGN_CENTER});
      benchmark::DoNotOptimize(page.height());
    }
}
BENCHMARK(helpPagesInThreeLanguages_goal_under_20ms)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

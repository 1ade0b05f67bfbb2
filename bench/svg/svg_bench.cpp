// One tile of SVG art (a gradient disc, a star, a stroked ring; 64 units
// across) drawn through the display tree at the scale a 1080p window gives
// it: rasterised anew at every frame (its scale jumps each time, too far for
// its last picture to stand for it), turned at every frame (a sway), and
// drawn from its kept picture (it only moves). The reference is the same
// tile as a shape (Graphics) drawn afresh at every frame: what art costs when
// drawn directly by the runtime's own vector code. Last, what loading a
// screen's document costs with one symbol for each of its parts, and what
// making and measuring every part adds.
#include "qf/graphics.hpp"
#include "qf/internal/render.hpp"
#include "qf/symbol_library.hpp"

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr double kWindowScale = 1.8;

const char* TILE_SVG = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="-32 -32 64 64">
  <defs>
    <radialGradient id="face" cx="-8" cy="-10" r="40" gradientUnits="userSpaceOnUse">
      <stop offset="0" stop-color="#FFE08A"/><stop offset="1" stop-color="#E07A1F"/>
    </radialGradient>
  </defs>
  <circle r="28" fill="url(#face)"/>
  <circle r="28" fill="none" stroke="#7A3E0B" stroke-width="3"/>
  <path d="M0 -18 L5.3 -7.3 L17.1 -5.6 L8.6 2.8 L10.6 14.6 L0 9 L-10.6 14.6 L-8.6 2.8 L-17.1 -5.6 L-5.3 -7.3 Z"
        fill="#FFFFFF" fill-opacity="0.9" stroke="#7A3E0B" stroke-width="1.5" stroke-linejoin="round"/>
</svg>)svg";

std::vector<std::uint8_t> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }

std::shared_ptr<qf::SymbolLibrary> tileLibrary() {
  std::string error;
  auto packed = qf::packSymbolLibrary(
      {{"library.xml", bytesOf(R"(<library><symbol name="Tile" kind="svg" file="tile.svg"/></library>)")},
       {"tile.svg", bytesOf(TILE_SVG)}},
      &error);
  return packed ? qf::SymbolLibrary::load(*packed, &error) : nullptr;
}

qf::DisplayObject::Ptr tileShape() {
  auto s = qf::make<qf::Shape>();
  qf::Graphics& g = s->graphics();
  g.beginGradientFill({qf::GradientType::Radial, {{0xFFE08A, 1, 0}, {0xE07A1F, 1, 255}},
                       qf::Graphics::gradientBox(80, 80, 0, -48, -50)});
  g.lineStyle(3, 0x7A3E0B);
  g.drawCircle(0, 0, 28);
  g.endFill();
  std::vector<qf::Point> star;
  for (int i = 0; i < 10; ++i) {
    double r = i % 2 ? 9 : 18, a = i * std::numbers::pi / 5 - std::numbers::pi / 2;
    star.push_back({r * std::cos(a), r * std::sin(a)});
  }
  g.lineStyle(1.5, 0x7A3E0B, 1, qf::CapsStyle::Round, qf::JointStyle::Round);
  g.beginFill(0xFFFFFF, 0.9);
  g.drawPolygon(star);
  g.endFill();
  return s;
}

// Draws `tile` into a frame at every iteration, `step` changing it first.
template <class Step> void drawFrames(benchmark::State& state, qf::DisplayObject::Ptr tile, Step step) {
  auto root = qf::make<qf::Sprite>();
  root->addChild(tile);
  tile->x = tile->y = 60;
  cairo_surface_t* frame = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 256, 256);
  int i = 0;
  for (auto _ : state) {
    step(*tile, i++);
    qf::renderTree(*root, frame, qf::Matrix::scaling(kWindowScale, kWindowScale));
    cairo_surface_flush(frame);
    benchmark::DoNotOptimize(cairo_image_surface_get_data(frame));
  }
  cairo_surface_destroy(frame);
}

// A new scale at every frame, half again or a third less than the last, so
// that no picture made for one fits the next nor may be stretched to it.
void rescale(qf::DisplayObject& tile, int i) { tile.scaleX = tile.scaleY = 1 + (i % 2) * 0.5 + (i % 64) / 256.0; }
void sway(qf::DisplayObject& tile, int i) { tile.rotation = 12 * std::sin(i * 0.1); }
void moveByAPixel(qf::DisplayObject& tile, int i) { tile.x = 60 + (i % 2); }

// A screen's document of `parts` named groups (a few paths each), packed as
// a library with one symbol per group.
std::optional<std::vector<std::uint8_t>> screenLibrary(int parts, std::string* error) {
  std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 1024 600">)", xml = "<library>";
  for (int i = 0; i < parts; ++i) {
    std::string id = "part" + std::to_string(i), x = std::to_string(20 + (i % 10) * 100), y = std::to_string(20 + i / 10 * 100);
    svg += "<g id=\"" + id + "\" transform=\"translate(" + x + " " + y + ")\">"
           "<rect width=\"80\" height=\"80\" rx=\"12\" fill=\"#3A6EA5\" stroke=\"#1B3A5C\" stroke-width=\"3\"/>"
           "<path d=\"M10 40 C10 10 70 10 70 40 S10 70 10 40 Z\" fill=\"#FFFFFF\" fill-opacity=\"0.6\"/>"
           "<circle cx=\"40\" cy=\"40\" r=\"12\" fill=\"#F2C14E\"/></g>";
    xml += "<symbol name=\"P" + std::to_string(i) + "\" kind=\"svg\" file=\"screen.svg\" element=\"" + id + "\"/>";
  }
  svg += "</svg>";
  xml += "</library>";
  return qf::packSymbolLibrary({{"library.xml", bytesOf(xml)}, {"screen.svg", bytesOf(svg)}}, error);
}

// What a game's start-up pays for such a screen.
void SvgLibraryLoad(benchmark::State& state) {
  std::string error;
  auto packed = screenLibrary(int(state.range(0)), &error);
  if (!packed) state.SkipWithError(error.c_str());
  for (auto _ : state) benchmark::DoNotOptimize(packed ? qf::SymbolLibrary::load(*packed, &error) : nullptr);
}

// And what showing it costs on top: every part made and measured.
void SvgLibraryLoadAndMeasure(benchmark::State& state) {
  int parts = int(state.range(0));
  std::string error;
  auto packed = screenLibrary(parts, &error);
  if (!packed) state.SkipWithError(error.c_str());
  for (auto _ : state) {
    auto lib = packed ? qf::SymbolLibrary::load(*packed, &error) : nullptr;
    for (int i = 0; lib && i < parts; ++i) {
      auto part = lib->create("P" + std::to_string(i));
      benchmark::DoNotOptimize(part->getBounds(part.get()));
    }
  }
}

void SvgRasterised(benchmark::State& state) { drawFrames(state, tileLibrary()->create("Tile"), rescale); }
void SvgTurning(benchmark::State& state) { drawFrames(state, tileLibrary()->create("Tile"), sway); }
void SvgFromItsPicture(benchmark::State& state) { drawFrames(state, tileLibrary()->create("Tile"), moveByAPixel); }
void ShapeDrawnAfresh(benchmark::State& state) { drawFrames(state, tileShape(), rescale); }

} // namespace

BENCHMARK(SvgRasterised)->Unit(benchmark::kMicrosecond);
BENCHMARK(SvgTurning)->Unit(benchmark::kMicrosecond);
BENCHMARK(SvgFromItsPicture)->Unit(benchmark::kMicrosecond);
BENCHMARK(ShapeDrawnAfresh)->Unit(benchmark::kMicrosecond);
BENCHMARK(SvgLibraryLoad)->Arg(1)->Arg(10)->Arg(40)->Unit(benchmark::kMillisecond);
BENCHMARK(SvgLibraryLoadAndMeasure)->Arg(1)->Arg(10)->Arg(40)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();

/*
 * Times the showing of frames after one object in a large tree has moved. Both benchmarks build
 * their tree and show it once before the timed loop, so the first drawing stays out of the
 * figures. Each iteration then sets a new position and calls show() again.
 */
#include "scaling.hpp"

#include "qf/graphics.hpp"
#include "qf/internal/frame_changes.hpp"
#include "qf/internal/render.hpp"
#include "qf/stage.hpp"
#include "scene.hpp"

#include <cairo.h>
#include <cmath>
#include <cstdint>
#include <optional>

namespace bench {
namespace {

// A stage in a window-sized picture, drawn only where the check finds a change.
struct ShownStage {
  qf::Stage stage{kWidth, kHeight};
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
  qf::FrameChanges changes;
  ~ShownStage() { cairo_surface_destroy(surface); }
  void show() {
    std::optional<qf::Rect> area = changes.changed(stage);
    if (!area) return;
    qf::renderStage(stage, surface, &*area, 0, &changes);
    // Finishes cairo's pending drawing, so its cost counts in this frame.
    cairo_surface_flush(surface);
  }
};

// The same sequence every run.
struct Lcg {
  std::uint32_t state = 12345;
  // The state wraps at 2^32, and dividing by 2^32 keeps results from 0 to just below 1.
  double next() { return (state = state * 1664525u + 1013904223u) / 4294967296.0; }
};

std::shared_ptr<qf::Shape> ball(std::uint32_t color, double x, double y) {
  auto s = qf::make<qf::Shape>();
  s->graphics().beginGradientFill({qf::GradientType::Radial, {{0xFFFFFF, 1, 0}, {color, 1, 160}, {0x101020, 1, 255}},
                                   qf::Graphics::gradientBox(30, 30, 0, -15, -15)});
  s->graphics().drawCircle(0, 0, 15);
  s->x = x, s->y = y;
  return s;
}

} // namespace

void ScalingOneMoving(benchmark::State& state, int objects) {
  ShownStage shown;
  Lcg random;
  constexpr std::uint32_t kColors[] = {0xE63946, 0x2A9D8F, 0xE9C46A, 0x264653, 0xF4A261};
  for (int placed = 0; placed < objects; placed += 100) {
    auto group = qf::make<qf::Sprite>();
    // The 60 held back covers a shape's largest offset, 54, plus its width of 6.
    group->x = random.next() * (kWidth - 60), group->y = random.next() * (kHeight - 60);
    // The second bound cuts the last group short: 250 objects make groups of 100, 100 and 50.
    for (int i = placed; i < placed + 100 && i < objects; ++i) {
      auto s = qf::make<qf::Shape>();
      s->graphics().beginFill(kColors[i % 5]);
      s->graphics().drawRoundRect(0, 0, 6, 5, 2);
      s->x = random.next() * 54, s->y = random.next() * 54;
      group->addChild(s);
    }
    shown.stage.addChild(group);
  }
  auto marker = qf::make<qf::Shape>();
  marker->graphics().beginFill(0xFF8800);
  marker->graphics().drawRect(0, 0, 16, 16);
  marker->y = 300;
  shown.stage.addChild(marker);
  shown.show();
  int step = 0;
  for (auto _ : state) {
    // The remainder is taken before the sum, so x runs from 101 to 699, then 100, and round again.
    marker->x = 100 + ++step % 600;
    shown.show();
  }
}

void GradientBallsDescending(benchmark::State& state, double step) {
  ShownStage shown;
  shown.stage.color = 0x203040;
  auto field = qf::make<qf::Sprite>();
  constexpr std::uint32_t kColors[] = {0xE63946, 0xE9C46A, 0x457B9D, 0x2A9D8F, 0xB5179E, 0x4CC9F0, 0xF77F00};
  // Balls 30 across stand 31 apart, and odd rows shift by half of that, so rows only 27 apart do
  // not overlap.
  for (int row = 0; row < 7; ++row)
    for (int column = 0; column < 10; ++column)
      field->addChild(ball(kColors[(row * 3 + column) % 7], 200 + column * 31 + (row % 2) * 15.5, 40 + row * 27));
  shown.stage.addChild(field);
  shown.show();
  // Counting frames avoids summing rounding errors: a step of 1.5 gives 199.5 at frame 133 and 1
  // at frame 134.
  int frames = 0;
  for (auto _ : state) {
    // Back to the top before the field leaves the window.
    field->y = std::fmod(++frames * step, 200.0);
    shown.show();
  }
}

} // namespace bench

// A window's picture follows the stage, a frame check catches a change that
// nothing reported, and a failed drawing does not leave the window frozen.
#include "qf/display.hpp"
#include "qf/filters.hpp"
#include "qf/graphics.hpp"
#include "qf/internal/frame_presenter.hpp"
#include "qf/internal/render.hpp"
#include "qf/stage.hpp"

#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

using namespace qf;

namespace {

// A square whose colour changes without telling anyone: its revision never moves.
class SilentSquare final : public DisplayObject {
public:
  std::uint32_t rgb = 0xFF0000;
  // Once, a gradient that cairo cannot draw and that fails its target for good.
  mutable bool failOnce = false;
  Rect contentBounds() const override { return {0, 0, 20, 20}; }
  std::uint64_t contentRevision() const override { return 1; }
  void renderContent(RenderContext& rc) const override {
    cairo_t* cr = rc.cairo();
    if (std::exchange(failOnce, false)) {
      cairo_pattern_t* p = cairo_pattern_create_linear(-819.2, 0, 819.2, 0);
      cairo_pattern_add_color_stop_rgb(p, 0, 1, 0, 0);
      cairo_pattern_add_color_stop_rgb(p, 1, 0, 0, 1);
      cairo_matrix_t squeezed;
      cairo_matrix_init_scale(&squeezed, 1e5, 1);
      cairo_pattern_set_matrix(p, &squeezed);
      cairo_set_source(cr, p);
      cairo_pattern_destroy(p);
    } else {
      cairo_set_source_rgb(cr, ((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0);
    }
    cairo_rectangle(cr, 0, 0, 20, 20);
    cairo_fill(cr);
  }
};

struct Shown {
  Stage stage{120, 80};
  std::vector<PixelRect> mismatches;
  FramePresenter presenter{[this](const PixelRect& r) { mismatches.push_back(r); }};
  std::shared_ptr<Shape> mover = make<Shape>();
  std::shared_ptr<SilentSquare> silent = make<SilentSquare>();

  Shown() {
    stage.color = 0x102030;
    stage.setWindowSize(120, 80);
    mover->graphics().beginFill(0x00FF00);
    mover->graphics().drawCircle(0, 0, 6);
    stage.addChild(mover);
    silent->x = 70, silent->y = 30;
    stage.addChild(silent);
    presenter.attach(nullptr, 120, 80, 0);
  }
  std::optional<PixelRect> frame() { return presenter.draw(stage); }
  // The picture shown equals a drawing of the whole stage from nothing.
  bool showsTheStage() {
    cairo_surface_t* full = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 120, 80);
    renderStage(stage, full);
    bool same = !differingArea(presenter.picture(), full);
    cairo_surface_destroy(full);
    return same;
  }
};

} // namespace

TEST(FramePresenter, DrawsOnlyWhatChangedAndTheCheckStaysQuiet) {
  Shown w;
  EXPECT_EQ(w.frame(), (PixelRect{0, 0, 120, 80}));
  EXPECT_FALSE(w.frame()) << "an unchanged stage draws nothing";
  for (int i = 1; i <= 20; ++i) {
    w.mover->x = 10 + i * 2.3, w.mover->y = 20 + i * 0.4;
    w.mover->alpha = 1 - i * 0.03;
    auto area = w.frame();
    ASSERT_TRUE(area);
    EXPECT_LT(area->width * area->height, 40 * 40) << "a moving dot redraws its neighbourhood only";
  }
  EXPECT_TRUE(w.mismatches.empty());
  EXPECT_TRUE(w.showsTheStage());
}

TEST(FramePresenter, TheCheckFindsAChangeThatWasNotReported) {
  Shown w;
  w.frame();
  w.silent->rgb = 0x0000FF;
  EXPECT_FALSE(w.frame()) << "nothing reported a change";
  ASSERT_EQ(w.mismatches.size(), 1u);
  EXPECT_EQ(w.mismatches[0], (PixelRect{70, 30, 20, 20}));
}

TEST(FramePresenter, AFailedDrawingIsDrawnAgainWholeRatherThanFreezingTheWindow) {
  Shown w;
  w.frame();
  w.silent->failOnce = true;
  w.presenter.invalidate();
  w.frame();
  w.mover->x = 40;
  ASSERT_TRUE(w.frame());
  EXPECT_EQ(cairo_surface_status(w.presenter.picture()), CAIRO_STATUS_SUCCESS);
  EXPECT_TRUE(w.showsTheStage());
  EXPECT_TRUE(w.mismatches.empty());
}

namespace {

// A square that counts how often it is drawn.
class CountedSquare final : public DisplayObject {
public:
  mutable int drawn = 0;
  Rect contentBounds() const override { return {0, 0, 10, 10}; }
  std::uint64_t contentRevision() const override { return 1; }
  void renderContent(RenderContext& rc) const override {
    ++drawn;
    cairo_set_source_rgb(rc.cairo(), 1, 1, 0);
    cairo_rectangle(rc.cairo(), 0, 0, 10, 10);
    cairo_fill(rc.cairo());
  }
};

} // namespace

TEST(FramePresenter, WhatLiesOutsideTheChangedAreaIsNotDrawnAtAll) {
  Shown w;
  auto far = make<CountedSquare>(), deepFar = make<CountedSquare>(), touched = make<CountedSquare>();
  far->x = 100, far->y = 60;
  auto group = make<Sprite>();
  group->x = 90, group->y = 5;
  group->addChild(deepFar);
  // Under the mover's path, so drawn again where it passes.
  touched->x = 20, touched->y = 0;
  for (auto& o : std::initializer_list<DisplayObject::Ptr>{far, group, touched}) w.stage.addChild(o);
  // Without the frame check, whose full drawings draw everything.
  FramePresenter unchecked;
  unchecked.attach(nullptr, 120, 80, 0);
  unchecked.draw(w.stage);
  EXPECT_EQ(far->drawn, 1);
  EXPECT_EQ(deepFar->drawn, 1);
  EXPECT_EQ(touched->drawn, 1);
  for (int i = 1; i <= 5; ++i) {
    w.mover->x = 20 + i, w.mover->y = 5;
    ASSERT_TRUE(unchecked.draw(w.stage));
  }
  EXPECT_EQ(far->drawn, 1);
  EXPECT_EQ(deepFar->drawn, 1);
  EXPECT_EQ(touched->drawn, 6);
}

namespace {

// A stage whose frames are drawn only where they changed, leaving out what
// lies elsewhere, while its objects move in one of many ways.
struct Moving {
  Stage stage{160, 100};
  std::shared_ptr<Sprite> parent = make<Sprite>();
  std::shared_ptr<Shape> child = make<Shape>(), neighbour = make<Shape>(), maskShape = make<Shape>();
  std::shared_ptr<Shape> mover = make<Shape>();

  Moving() {
    stage.color = 0x203040;
    stage.setWindowSize(160, 100);
    child->graphics().beginGradientFill({GradientType::Radial, {{0xFFFFFF, 1, 0}, {0xE63946, 1, 255}},
                                         Graphics::gradientBox(16, 16, 0, -8, -8)});
    child->graphics().drawCircle(0, 0, 8);
    child->x = 12, child->y = 12;
    neighbour->graphics().beginFill(0x2A9D8F);
    neighbour->graphics().drawRect(0, 0, 20, 14);
    neighbour->x = 26, neighbour->y = 4;
    parent->addChild(child);
    parent->addChild(neighbour);
    // Far from the window's corner, so that pictures of it lie far from the window's origin.
    parent->x = 50, parent->y = 10;
    maskShape->graphics().beginFill(0);
    maskShape->graphics().drawRect(0, 0, 30, 30);
    // Still shapes all over, so that most of every frame is left out.
    for (int i = 0; i < 40; ++i) {
      auto s = make<Shape>();
      s->graphics().beginFill(0x808000 + i * 3);
      s->graphics().drawRoundRect(0, 0, 9, 7, 3);
      s->x = (i * 37) % 150, s->y = 50 + (i * 13) % 45;
      stage.addChild(s);
    }
    mover->graphics().beginFill(0xFFFFFF);
    mover->graphics().drawCircle(0, 0, 4);
    mover->x = 20, mover->y = 30;
    stage.addChild(parent);
    stage.addChild(maskShape);
    stage.addChild(mover);
  }
};

struct Motion {
  const char* what;
  std::function<void(Moving&)> prepare;
  std::function<void(Moving&, int step)> step; // sets the state of frame `step` from nothing
};

const Motion kMotions[] = {
    {"a child leaving its parent's place for an empty corner", {},
     [](Moving& m, int step) { m.child->x = step % 2 ? 95 : 12, m.child->y = step % 2 ? 80 : 12; }},
    {"a mover grazing a still object's edge", {},
     [](Moving& m, int step) { m.mover->x = 40 + step * 0.7, m.mover->y = 52 + step * 0.3; }},
    {"a child of a filtered parent", [](Moving& m) { m.parent->filters = {std::make_shared<GlowFilter>()}; },
     [](Moving& m, int step) { m.child->x = 12 + step * 0.45; }},
    {"a child of a half-transparent parent", [](Moving& m) { m.parent->alpha = 0.5; },
     [](Moving& m, int step) { m.child->y = 12 + step * 1.3; }},
    {"a mask moving over its object", [](Moving& m) { m.parent->setMask(m.maskShape); },
     [](Moving& m, int step) { m.maskShape->x = 45 + step * 2.5; }},
    {"a parent scrolling", [](Moving& m) { m.parent->scrollRect = Rect{0, 0, 40, 30}; },
     [](Moving& m, int step) { m.parent->scrollRect = Rect{step * 1.5, 0, 40, 30}; }},
    {"a child of a turned parent", [](Moving& m) { m.parent->rotation = 25; },
     [](Moving& m, int step) { m.child->x = 12 + step * 2.2; }},
    {"a window of another size", [](Moving& m) { m.stage.setWindowSize(250, 130); },
     [](Moving& m, int step) { m.mover->x = 60 + step * 0.6; }},
    {"a shape turning, then still", {},
     [](Moving& m, int step) { m.neighbour->rotation = std::min(step, 6) * 9; }},
    {"a shape growing, then still", {},
     [](Moving& m, int step) { m.neighbour->scaleX = m.neighbour->scaleY = 1 + std::min(step, 5) * 0.03; }},
    {"a field descending by fractions", {}, [](Moving& m, int step) { m.parent->y = 10 + step * 0.15; }},
    {"a drawing made again each frame", {},
     [](Moving& m, int step) {
       m.neighbour->graphics().clear();
       m.neighbour->graphics().beginFill(0x2A9D8F);
       m.neighbour->graphics().drawRect(0, 0, 20 + step, 14);
     }},
};

cairo_surface_t* fullDrawing(const Stage& stage) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, stage.windowWidth(), stage.windowHeight());
  renderStage(stage, s);
  return s;
}

} // namespace

// Every frame shows what a full drawing of the same stage shows (the frame
// check), and the last one what a stage drawn once in that state shows: no
// object left out that should have drawn, no damage missed, no stale picture.
TEST(FramePresenter, MovingObjectsLeaveNothingStaleAndNothingOut) {
  constexpr int kSteps = 12;
  for (const Motion& motion : kMotions) {
    SCOPED_TRACE(motion.what);
    Moving moving;
    if (motion.prepare) motion.prepare(moving);
    std::vector<PixelRect> mismatches;
    FramePresenter presenter([&](const PixelRect& r) { mismatches.push_back(r); });
    presenter.attach(nullptr, moving.stage.windowWidth(), moving.stage.windowHeight(), 0);
    for (int step = 0; step < kSteps; ++step) {
      motion.step(moving, step);
      presenter.draw(moving.stage);
    }
    EXPECT_TRUE(mismatches.empty()) << mismatches.size() << " frames differ from full drawings";
    Moving fresh;
    if (motion.prepare) motion.prepare(fresh);
    motion.step(fresh, kSteps - 1);
    cairo_surface_t* expected = fullDrawing(fresh.stage);
    auto differs = differingArea(presenter.picture(), expected);
    EXPECT_FALSE(differs) << "stale at " << differs->x << "," << differs->y << " " << differs->width << "x"
                          << differs->height;
    cairo_surface_destroy(expected);
  }
}

// A new object often takes the address of one just gone: its parent must
// still see another child, and the old one's place must be drawn again.
TEST(FramePresenter, AnObjectInTheAddressOfOneGoneStillClearsItsPlace) {
  Shown w;
  auto holder = make<Sprite>();
  w.stage.addChild(holder);
  auto big = make<CountedSquare>();
  big->scaleX = big->scaleY = 3;
  holder->addChild(big);
  w.frame();
  const void* address = big.get();
  holder->removeChild(big.get());
  big.reset();
  auto small = make<CountedSquare>();
  if (small.get() != address) GTEST_SKIP() << "the allocator gave the new object another address";
  small->x = 2;
  holder->addChild(small);
  w.frame();
  EXPECT_TRUE(w.mismatches.empty());
  EXPECT_TRUE(w.showsTheStage());
}

// A window's picture follows the stage, a frame check catches a change that
// nothing reported, and a failed drawing does not leave the window frozen.
#include "qf/display.hpp"
#include "qf/graphics.hpp"
#include "qf/internal/frame_presenter.hpp"
#include "qf/internal/render.hpp"
#include "qf/stage.hpp"

#include <gtest/gtest.h>

#include <cairo.h>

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

#include "qf/application.hpp"
#include "qf/internal/frame_presenter.hpp"
#include "qf/stage.hpp"
#include "qf/window.hpp"

#include <chrono>
#include <thread>

namespace qf {
namespace {

// Draws every frame as a window does, into a picture that nobody sees, so
// that the frame check runs the same drawing path without a display.
class OffscreenWindow final : public Window {
public:
  explicit OffscreenWindow(FrameCheckFailure onBadFrame) : presenter_(describedMismatch(std::move(onBadFrame))) {}

  bool pumpEvents(Stage&) override { return true; }
  void waitForEvents(int maxMs) override { std::this_thread::sleep_for(std::chrono::milliseconds(maxMs)); }

  void present(const Stage& stage) override {
    int w = stage.windowWidth(), h = stage.windowHeight();
    if (!presenter_.attached() || w != width_ || h != height_) {
      width_ = w, height_ = h;
      presenter_.attach(nullptr, w, h, 0);
    }
    if (!minimized_) presenter_.draw(stage);
  }

  void resize(Stage& stage, int width, int height) override { stage.setWindowSize(width, height); }

  // As a desktop does: a minimised window loses the focus and is not drawn,
  // a restored one gets the focus back and is drawn again whole.
  void minimize() override {
    minimized_ = true;
    Application::instance().deactivate();
  }
  void restore() override {
    if (!minimized_) return;
    minimized_ = false;
    presenter_.invalidate();
    Application::instance().activate();
  }

private:
  FramePresenter presenter_;
  int width_ = 0, height_ = 0;
  bool minimized_ = false;
};

} // namespace

std::unique_ptr<Window> Window::offscreen(FrameCheckFailure onBadFrame) {
  return std::make_unique<OffscreenWindow>(std::move(onBadFrame));
}

} // namespace qf

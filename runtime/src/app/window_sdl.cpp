#include "qf/application.hpp"
#include "qf/internal/compose_cache.hpp"
#include "qf/internal/display_loss.hpp"
#include "qf/internal/frame_presenter.hpp"
#include "qf/stage.hpp"
#include "qf/window.hpp"

#include "system/sdl_library.hpp"

#include <cairo.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace qf {
namespace {

std::uint32_t keyCodeOf(SDL_Keycode k) {
  switch (k) {
  case SDLK_ESCAPE: return key::BACK; // the desktop's back key
  case SDLK_BACKSPACE: return key::BACKSPACE;
  case SDLK_RETURN:
  case SDLK_KP_ENTER: return key::ENTER;
  case SDLK_TAB: return key::TAB;
  case SDLK_SPACE: return key::SPACE;
  case SDLK_LEFT: return key::LEFT;
  case SDLK_RIGHT: return key::RIGHT;
  case SDLK_UP: return key::UP;
  case SDLK_DOWN: return key::DOWN;
  case SDLK_DELETE: return key::DELETE;
  case SDLK_HOME: return key::HOME;
  case SDLK_END: return key::END;
  case SDLK_PAGEUP: return key::PAGE_UP;
  case SDLK_PAGEDOWN: return key::PAGE_DOWN;
  case SDLK_LSHIFT:
  case SDLK_RSHIFT: return key::SHIFT;
  case SDLK_LCTRL:
  case SDLK_RCTRL: return key::CONTROL;
  default: break;
  }
  if (k >= SDLK_a && k <= SDLK_z) return std::uint32_t(k - SDLK_a + 'A');
  if (k >= SDLK_0 && k <= SDLK_9) return std::uint32_t(k);
  if (k >= SDLK_F1 && k <= SDLK_F12) return key::F1 + std::uint32_t(k - SDLK_F1);
  return std::uint32_t(k & 0xFFFF);
}

std::uint32_t charCodeOf(SDL_Keycode k) {
  if (k == SDLK_RETURN || k == SDLK_KP_ENTER) return 13;
  if (k == SDLK_BACKSPACE) return 8;
  if (k == SDLK_ESCAPE) return 27;
  if (k >= 32 && k < 127) return std::uint32_t(k);
  return 0;
}

// The stage is drawn straight into the window's own pixels and only the changed rectangle is sent to
// the display server: a renderer would copy and present the whole window for every small change.
class SdlWindow final : public Window {
public:
  SdlWindow(const sdl::Library& sdl, SDL_Window* w, FrameCheckFailure onBadFrame)
      : sdl_(sdl), window_(w), presenter_(describedMismatch(std::move(onBadFrame))) {}
  ~SdlWindow() override {
    presenter_.detach();
    if (handCursor_) sdl_.FreeCursor(handCursor_);
    if (arrowCursor_) sdl_.FreeCursor(arrowCursor_);
    sdl_.DestroyWindow(window_);
    sdl_.QuitSubSystem(SDL_INIT_VIDEO);
  }

  // Waits on the display connection; the events stay queued for pumpEvents.
  void waitForEvents(int maxMs) override { sdl_.WaitEventTimeout(nullptr, maxMs); }

  bool pumpEvents(Stage& stage) override {
    SDL_Event e;
    while (sdl_.PollEvent(&e)) {
      switch (e.type) {
      case SDL_QUIT: return false;
      case SDL_WINDOWEVENT: windowEvent(stage, e.window); break;
      case SDL_MOUSEMOTION: stage.pointerMove(toStage(stage, e.motion.x, e.motion.y)); break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) stage.pointerPress(toStage(stage, e.button.x, e.button.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT) stage.pointerRelease(toStage(stage, e.button.x, e.button.y));
        break;
      case SDL_MOUSEWHEEL: stage.wheel(stage.pointer(), e.wheel.y * 3); break;
      case SDL_KEYDOWN:
        stage.keyDown(keyCodeOf(e.key.keysym.sym), charCodeOf(e.key.keysym.sym));
        break;
      case SDL_KEYUP: stage.keyUp(keyCodeOf(e.key.keysym.sym), charCodeOf(e.key.keysym.sym)); break;
      case SDL_TEXTINPUT: stage.textInput(e.text.text); break;
      default: break;
      }
    }
    SDL_Cursor* want = stage.wantsHandCursor() ? handCursor_ : arrowCursor_;
    if (want && want != shownCursor_) {
      sdl_.SetCursor(want);
      shownCursor_ = want;
    }
    return true;
  }

  void present(const Stage& stage) override {
    if (!ensureSurfaces(stage)) return;
    // An unchanged picture on screen costs no drawing, no copy and no present.
    std::optional<PixelRect> area = presenter_.draw(stage);
    if (!area) return;
    SDL_Rect changed{area->x, area->y, area->width, area->height};
    if (converted_) copyConverted(changed);
    if (sdl_.UpdateWindowSurfaceRects(window_, &changed, 1) != 0) {
      // The window's pixels went away under us: they are fetched and drawn again whole.
      presenter_.detach();
    }
  }

  void resize(Stage&, int width, int height) override { sdl_.SetWindowSize(window_, width, height); }
  void minimize() override { sdl_.MinimizeWindow(window_); }
  void restore() override { sdl_.RestoreWindow(window_); }

private:
  void windowEvent(Stage& stage, const SDL_WindowEvent& e) {
    switch (e.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED: Application::instance().activate(); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: Application::instance().deactivate(); break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      stage.setWindowSize(e.data1, e.data2);
      // The window's pixels are made anew at the new size.
      presenter_.detach();
      break;
    // What the display server showed of the window may be gone.
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED: presenter_.invalidate(); break;
    default: break;
    }
  }

  // Where the window's pixels are laid out as cairo's RGB24 (the usual case on X11 and Wayland) cairo
  // draws into them; otherwise into a picture of its own whose changed part is converted.
  bool ensureSurfaces(const Stage& stage) {
    int w = stage.windowWidth(), h = stage.windowHeight();
    if (presenter_.attached() && w == stageWidth_ && h == stageHeight_) return true;
    SDL_Surface* pixels = sdl_.GetWindowSurface(window_);
    if (!pixels) return false;
    stageWidth_ = w;
    stageHeight_ = h;
    int width = std::min(w, pixels->w), height = std::min(h, pixels->h);
    bool direct = pixels->format->format == SDL_PIXELFORMAT_RGB888 || pixels->format->format == SDL_PIXELFORMAT_ARGB8888;
    converted_ = direct ? nullptr : pixels;
    presenter_.attach(direct ? static_cast<unsigned char*>(pixels->pixels) : nullptr, width, height, pixels->pitch);
    return true;
  }

  void copyConverted(const SDL_Rect& r) {
    cairo_surface_t* drawing = presenter_.picture();
    int stride = cairo_image_surface_get_stride(drawing);
    const unsigned char* from = cairo_image_surface_get_data(drawing) + r.y * stride + r.x * 4;
    auto* to = static_cast<unsigned char*>(converted_->pixels) + r.y * converted_->pitch +
               r.x * converted_->format->BytesPerPixel;
    sdl_.ConvertPixels(r.w, r.h, SDL_PIXELFORMAT_RGB888, from, stride, converted_->format->format, to,
                      converted_->pitch);
  }

  Point toStage(const Stage& stage, int x, int y) const {
    return stage.windowMatrix().inverted().apply(Point{double(x), double(y)});
  }
  const sdl::Library& sdl_;
  SDL_Window* window_;
  SDL_Cursor* handCursor_ = sdl_.CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
  SDL_Cursor* arrowCursor_ = sdl_.CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
  FramePresenter presenter_;
  SDL_Surface* converted_ = nullptr; // the window's pixels when cairo cannot draw into them directly
  SDL_Cursor* shownCursor_ = nullptr;
  int stageWidth_ = 0, stageHeight_ = 0; // the window size the stage asked for when the pixels were taken
};

} // namespace

std::unique_ptr<Window> Window::open(const std::string& title, Stage& stage, FrameCheckFailure onBadFrame,
                                     std::string* why) {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver && std::string(driver) == "dummy") {
    if (why) *why = "SDL_VIDEODRIVER is dummy";
    return nullptr;
  }
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    if (why) *why = "no display";
    return nullptr;
  }
  const sdl::Library* sdl = sdl::library();
  if (!sdl) {
    if (why) *why = "SDL is not available";
    return nullptr;
  }
  ComposeCache composeCache(userCacheHome());
  // The window's pixels live in shared memory with the display server rather than in a GL texture:
  // a partial update then sends only the changed rectangle, where a texture is drawn whole.
  sdl->SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (sdl->InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (why) *why = sdl->GetError();
    return nullptr;
  }
  SDL_Window* w = sdl->CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, stage.windowWidth(),
                                   stage.windowHeight(), SDL_WINDOW_RESIZABLE);
  if (!w) {
    if (why) *why = sdl->GetError();
    sdl->QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  sdl->StartTextInput();
  watchDisplayConnection();
  return std::make_unique<SdlWindow>(*sdl, w, std::move(onBadFrame));
}

} // namespace qf

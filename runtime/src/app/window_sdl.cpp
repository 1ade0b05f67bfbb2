#include "qf/application.hpp"
#include "qf/internal/frame_changes.hpp"
#include "qf/internal/render.hpp"
#include "qf/stage.hpp"
#include "qf/window.hpp"

#include <SDL.h>
#include <cairo.h>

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

class SdlWindow final : public Window {
public:
  SdlWindow(SDL_Window* w, SDL_Renderer* r) : window_(w), renderer_(r) {}
  ~SdlWindow() override {
    if (surface_) cairo_surface_destroy(surface_);
    if (texture_) SDL_DestroyTexture(texture_);
    if (handCursor_) SDL_FreeCursor(handCursor_);
    if (arrowCursor_) SDL_FreeCursor(arrowCursor_);
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  bool pumpEvents(Stage& stage) override {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
      case SDL_QUIT: return false;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Application::instance().activate();
        else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Application::instance().deactivate();
        else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) stage.setWindowSize(e.window.data1, e.window.data2);
        else if (e.window.event == SDL_WINDOWEVENT_EXPOSED) changes_.invalidate();
        break;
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
      SDL_SetCursor(want);
      shownCursor_ = want;
    }
    return true;
  }

  void present(const Stage& stage) override {
    int w = stage.windowWidth(), h = stage.windowHeight();
    if (!surface_ || w != width_ || h != height_) {
      if (surface_) cairo_surface_destroy(surface_);
      if (texture_) SDL_DestroyTexture(texture_);
      width_ = w;
      height_ = h;
      surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
      texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
      changes_.invalidate();
    }
    // An unchanged picture on screen costs no drawing, no upload and no present.
    std::optional<Rect> area = changes_.changed(stage);
    if (!area) return;
    renderStage(stage, surface_, &*area);
    cairo_surface_flush(surface_);
    int stride = cairo_image_surface_get_stride(surface_);
    SDL_Rect changed{int(area->x), int(area->y), int(area->width), int(area->height)};
    SDL_UpdateTexture(texture_, &changed, cairo_image_surface_get_data(surface_) + changed.y * stride + changed.x * 4,
                      stride);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
  }

  SDL_Cursor* handCursor_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
  SDL_Cursor* arrowCursor_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);

private:
  Point toStage(const Stage& stage, int x, int y) const {
    return stage.windowMatrix().inverted().apply(Point{double(x), double(y)});
  }
  SDL_Window* window_;
  SDL_Renderer* renderer_;
  SDL_Texture* texture_ = nullptr;
  cairo_surface_t* surface_ = nullptr;
  SDL_Cursor* shownCursor_ = nullptr;
  int width_ = 0, height_ = 0;
  FrameChanges changes_;
};

} // namespace

std::unique_ptr<Window> Window::open(const std::string& title, Stage& stage, std::string* why) {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver && std::string(driver) == "dummy") {
    if (why) *why = "SDL_VIDEODRIVER is dummy";
    return nullptr;
  }
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    if (why) *why = "no display";
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (why) *why = SDL_GetError();
    return nullptr;
  }
  SDL_Window* w = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, stage.windowWidth(),
                                   stage.windowHeight(), SDL_WINDOW_RESIZABLE);
  if (!w) {
    if (why) *why = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_Renderer* r = SDL_CreateRenderer(w, -1, 0);
  if (!r) {
    if (why) *why = SDL_GetError();
    SDL_DestroyWindow(w);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_StartTextInput();
  return std::make_unique<SdlWindow>(w, r);
}

} // namespace qf

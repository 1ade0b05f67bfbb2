// The least a program can do to show a frame: SDL2 opens a window, cairo
// draws into its surface, the surface is shown, the program ends. The window
// benchmark times qfhost's start-up to its first window frame beside it.
#include <SDL.h>
#include <cairo.h>

int main() {
  // As qfhost does: the window surface is plain memory, not a GPU texture.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("minimal", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1024, 600, 0);
  if (!window) return 1;
  SDL_Surface* pixels = SDL_GetWindowSurface(window);
  if (!pixels || SDL_LockSurface(pixels) != 0) return 1;
  cairo_surface_t* target = cairo_image_surface_create_for_data(static_cast<unsigned char*>(pixels->pixels),
                                                                CAIRO_FORMAT_RGB24, pixels->w, pixels->h, pixels->pitch);
  cairo_t* cr = cairo_create(target);
  cairo_set_source_rgb(cr, 0.2, 0.4, 0.7);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_rectangle(cr, 312, 200, 400, 200);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 32);
  cairo_move_to(cr, 360, 310);
  cairo_show_text(cr, "One frame");
  cairo_destroy(cr);
  cairo_surface_flush(target);
  cairo_surface_destroy(target);
  SDL_UnlockSurface(pixels);
  SDL_UpdateWindowSurface(window);
  SDL_PumpEvents();
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

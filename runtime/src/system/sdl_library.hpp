#pragma once
// SDL, opened when the first window or the first sound output opens: with the
// display and sound-server libraries it pulls in it is the largest part of
// what the dynamic linker would load at every start, and a headless run that
// plays nothing needs none of it.
#include <SDL.h>

namespace qf::sdl {

#define QF_SDL_FUNCTIONS(X)                                                                                          \
  X(InitSubSystem) X(QuitSubSystem) X(GetError) X(SetHint) X(CreateWindow) X(DestroyWindow) X(StartTextInput)      \
  X(PollEvent) X(WaitEventTimeout) X(CreateSystemCursor) X(FreeCursor) X(SetCursor) X(GetWindowSurface) X(UpdateWindowSurfaceRects)    \
  X(ConvertPixels) X(AudioInit) X(GetCurrentAudioDriver) X(OpenAudioDevice) X(CloseAudioDevice)                    \
  X(PauseAudioDevice) X(LockAudioDevice) X(UnlockAudioDevice) X(SetWindowSize) X(MinimizeWindow) X(RestoreWindow)

// SDL's functions of the same names, without their prefix.
struct Library {
#define QF_SDL_DECLARE(name) decltype(&::SDL_##name) name;
  QF_SDL_FUNCTIONS(QF_SDL_DECLARE)
#undef QF_SDL_DECLARE
};

// Null when SDL cannot be opened (the reason is logged once).
const Library* library();

} // namespace qf::sdl

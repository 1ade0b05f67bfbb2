#include "system/sdl_library.hpp"

#include "system/system_library.hpp"

namespace qf::sdl {
namespace {

// The soname of the ABI the headers describe.
constexpr const char* SONAME = "libSDL2-2.0.so.0";

const Library* open() {
  void* handle = system_library::open(SONAME, "SDL");
  if (!handle) return nullptr;
  static Library lib;
#define QF_SDL_BIND(name) && system_library::bind(handle, "SDL_" #name, lib.name)
  bool all = true QF_SDL_FUNCTIONS(QF_SDL_BIND);
#undef QF_SDL_BIND
  if (!all) {
    system_library::reportIncomplete(SONAME, "SDL");
    return nullptr;
  }
  return &lib;
}

} // namespace

const Library* library() {
  static const Library* lib = open();
  return lib;
}

} // namespace qf::sdl

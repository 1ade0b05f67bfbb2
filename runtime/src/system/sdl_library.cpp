#include "system/sdl_library.hpp"

#include "system/system_library.hpp"

namespace qf::sdl {
namespace {

// The soname of the ABI the headers describe.
constexpr const char* SONAME = "libSDL2-2.0.so.0";

} // namespace

const Library* library() {
  return system_library::openOnce<Library>(SONAME, "SDL", [](void* handle, Library& lib) {
#define QF_SDL_BIND(name) && system_library::bind(handle, "SDL_" #name, lib.name)
    return true QF_SDL_FUNCTIONS(QF_SDL_BIND);
#undef QF_SDL_BIND
  });
}

} // namespace qf::sdl

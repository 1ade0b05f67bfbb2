#include "render/rsvg_library.hpp"

#include "system/system_library.hpp"

#include <cstdlib>

namespace qf::rsvg {
namespace {

// The soname of the ABI the headers describe.
constexpr const char* SONAME = "librsvg-2.so.2";

} // namespace

const Library* library() {
  return system_library::openOnce<Library>(SONAME, "SVG art", [](void* handle, Library& lib) {
    // librsvg draws filters on a pool of worker threads, one per core, made
    // when it first draws one; the art is drawn once per scale and kept, so
    // one thread does and the program keeps to the threads it has.
    setenv("RAYON_NUM_THREADS", "1", 0);
#define QF_RSVG_BIND(name) && system_library::bind(handle, "rsvg_handle_" #name, lib.name)
    return true QF_RSVG_FUNCTIONS(QF_RSVG_BIND);
#undef QF_RSVG_BIND
  });
}

} // namespace qf::rsvg

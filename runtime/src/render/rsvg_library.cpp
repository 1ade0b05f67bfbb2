#include "render/rsvg_library.hpp"

#include "system/system_library.hpp"

namespace qf::rsvg {
namespace {

// The soname of the ABI the headers describe.
constexpr const char* SONAME = "librsvg-2.so.2";

} // namespace

const Library* library() {
  return system_library::openOnce<Library>(SONAME, "SVG art", [](void* handle, Library& lib) {
#define QF_RSVG_BIND(name) && system_library::bind(handle, "rsvg_handle_" #name, lib.name)
    return true QF_RSVG_FUNCTIONS(QF_RSVG_BIND);
#undef QF_RSVG_BIND
  });
}

} // namespace qf::rsvg

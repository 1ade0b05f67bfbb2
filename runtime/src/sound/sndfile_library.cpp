#include "sound/sndfile_library.hpp"

#include "system/system_library.hpp"

namespace qf::sndfile {
namespace {

// The soname of the ABI the headers describe.
constexpr const char* SONAME = "libsndfile.so.1";

} // namespace

const Library* library() {
  return system_library::openOnce<Library>(SONAME, "Sound decoding", [](void* handle, Library& lib) {
#define QF_SNDFILE_BIND(name) && system_library::bind(handle, "sf_" #name, lib.name)
    return true QF_SNDFILE_FUNCTIONS(QF_SNDFILE_BIND);
#undef QF_SNDFILE_BIND
  });
}

} // namespace qf::sndfile

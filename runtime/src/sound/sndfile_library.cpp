#include "sound/sndfile_library.hpp"

#include "system/system_library.hpp"

namespace qf::sndfile {
namespace {

// The soname of the ABI the headers describe.
constexpr const char* SONAME = "libsndfile.so.1";

const Library* open() {
  void* handle = system_library::open(SONAME, "Sound decoding");
  if (!handle) return nullptr;
  static Library lib;
#define QF_SNDFILE_BIND(name) && system_library::bind(handle, "sf_" #name, lib.name)
  bool all = true QF_SNDFILE_FUNCTIONS(QF_SNDFILE_BIND);
#undef QF_SNDFILE_BIND
  if (!all) {
    system_library::reportIncomplete(SONAME, "Sound decoding");
    return nullptr;
  }
  return &lib;
}

} // namespace

const Library* library() {
  static const Library* lib = open();
  return lib;
}

} // namespace qf::sndfile

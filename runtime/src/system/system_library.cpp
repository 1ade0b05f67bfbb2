/*
 * Opens a system library at run time and logs the reason when it cannot be used; openOnce in the
 * header builds its function tables on this.
 */
#include "system/system_library.hpp"

#include "qf/log.hpp"

#include <string>

namespace qf::system_library {

void* open(const char* soname, const char* what) {
  void* handle = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    // dlerror forgets its message once read, so one call has to serve both the test and the text.
    const char* why = ::dlerror();
    log::error(std::string(what) + " is not available: " + (why ? why : soname));
  }
  return handle;
}

void reportIncomplete(const char* soname, const char* what) {
  log::error(std::string(what) + " is not available: " + soname + " lacks a function this build uses");
}

} // namespace qf::system_library

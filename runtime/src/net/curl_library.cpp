#include "curl_library.hpp"

#include "system/system_library.hpp"

namespace qf::curl {
namespace {

// The soname of the ABI the headers describe.
constexpr const char* SONAME = "libcurl.so.4";

} // namespace

// Kept open for the life of the process: transfers and curl's own threads
// may outlive any owner we could give it.
const Library* library() {
  return system_library::openOnce<Library>(SONAME, "HTTP", [](void* handle, Library& lib) {
#define QF_CURL_BIND(name) && system_library::bind(handle, "curl_" #name, lib.name)
    return true QF_CURL_FUNCTIONS(QF_CURL_BIND);
#undef QF_CURL_BIND
  });
}

} // namespace qf::curl

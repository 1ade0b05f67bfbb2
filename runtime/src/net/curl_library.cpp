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
    using system_library::bind;
    return bind(handle, "curl_global_init", lib.global_init) && bind(handle, "curl_multi_init", lib.multi_init) &&
           bind(handle, "curl_multi_cleanup", lib.multi_cleanup) &&
           bind(handle, "curl_multi_add_handle", lib.multi_add_handle) &&
           bind(handle, "curl_multi_remove_handle", lib.multi_remove_handle) &&
           bind(handle, "curl_multi_perform", lib.multi_perform) && bind(handle, "curl_multi_poll", lib.multi_poll) &&
           bind(handle, "curl_multi_info_read", lib.multi_info_read) &&
           bind(handle, "curl_easy_init", lib.easy_init) && bind(handle, "curl_easy_cleanup", lib.easy_cleanup) &&
           bind(handle, "curl_easy_setopt", lib.easy_setopt) && bind(handle, "curl_easy_getinfo", lib.easy_getinfo) &&
           bind(handle, "curl_easy_strerror", lib.easy_strerror) &&
           bind(handle, "curl_slist_append", lib.slist_append) && bind(handle, "curl_slist_free_all", lib.slist_free_all);
  });
}

} // namespace qf::curl

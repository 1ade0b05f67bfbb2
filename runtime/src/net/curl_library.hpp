#pragma once
// libcurl, opened when the first request is sent: with its TLS libraries it
// is a third of what the dynamic linker binds at every start, and most runs
// send nothing.
#include <curl/curl.h>

namespace qf::curl {

#define QF_CURL_FUNCTIONS(X)                                                                                         \
  X(global_init) X(multi_init) X(multi_cleanup) X(multi_add_handle) X(multi_remove_handle) X(multi_perform)         \
  X(multi_poll) X(multi_info_read) X(easy_init) X(easy_cleanup) X(easy_setopt) X(easy_getinfo) X(easy_strerror)     \
  X(slist_append) X(slist_free_all)

// libcurl's functions of the same names, without their prefix.
struct Library {
#define QF_CURL_DECLARE(name) decltype(&::curl_##name) name;
  QF_CURL_FUNCTIONS(QF_CURL_DECLARE)
#undef QF_CURL_DECLARE
};

// Null when libcurl cannot be opened (the reason is logged once).
const Library* library();

} // namespace qf::curl

#pragma once
// System libraries that only some runs need, opened the first time one is
// needed and kept open for the life of the process. Linked, each would cost
// every start its loading and binding, and those of everything it pulls in.
#include <dlfcn.h>

namespace qf::system_library {

// Null when `soname` cannot be opened; the log says that `what` ("HTTP",
// "SDL", "Sound decoding") is not available, and why.
void* open(const char* soname, const char* what);

// Looks one function of a table up; false when the library lacks it.
template <typename Fn>
bool bind(void* handle, const char* name, Fn& fn) {
  fn = reinterpret_cast<Fn>(::dlsym(handle, name));
  return fn != nullptr;
}

// For a library that opened but lacks a function this build calls.
void reportIncomplete(const char* soname, const char* what);

// The function table of `soname`, filled by `bindAll(handle, table)`, made
// once for the life of the process; null (and logged) when the library
// cannot be opened or lacks a function.
template <typename Table, typename BindAll>
const Table* openOnce(const char* soname, const char* what, BindAll bindAll) {
  static const Table* opened = [&]() -> const Table* {
    void* handle = open(soname, what);
    if (!handle) return nullptr;
    static Table table;
    if (!bindAll(handle, table)) {
      reportIncomplete(soname, what);
      return nullptr;
    }
    return &table;
  }();
  return opened;
}

} // namespace qf::system_library

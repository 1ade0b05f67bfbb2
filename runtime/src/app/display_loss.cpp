#include "qf/internal/display_loss.hpp"

#include "qf/local_store.hpp"
#include "qf/log.hpp"

#include <dlfcn.h>

#include <cstdlib>
#include <iostream>

namespace qf {
namespace {

// Xlib calls exit() once its handler returns, and exit() runs the
// destructors of statics that the frames on the stack below are still
// using: the run would abort. It ends here instead, running none of them.
int onConnectionLost(void*) {
  static const char line[] = "the display connection was lost";
  log::error(line);
  std::cerr << "error: " << line << "\n";
  LocalStore::flushAll();
  trace::close();
  std::_Exit(DISPLAY_LOST_EXIT);
}

} // namespace

void watchDisplayConnection() {
  // SDL opened Xlib when its video driver is X11; nothing is opened here.
  void* xlib = ::dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (!xlib) return;
  using Handler = int (*)(void*);
  using SetHandler = Handler (*)(Handler);
  if (auto set = reinterpret_cast<SetHandler>(::dlsym(xlib, "XSetIOErrorHandler"))) set(onConnectionLost);
  ::dlclose(xlib); // the look-up took a reference of its own
}

} // namespace qf

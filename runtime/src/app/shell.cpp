/*
 * Carries one run of an application from its options to a process exit code. Clock, trace, seed,
 * folders and extensions are set first, because the stage, window, script driver and the
 * application's own start all come after them. From then on the singleton loop drives everything:
 * its frame handler advances the stage and presents it, while the main loop here alternates window
 * events, script commands and sleeping. An exit request, a signal or a failed script ends that
 * loop, and the teardown below it runs in a fixed order.
 */
#include "qf/shell.hpp"

#include "qf/application.hpp"
#include "qf/bitmap.hpp"
#include "qf/files.hpp"
#include "qf/http.hpp"
#include "qf/link.hpp"
#include "qf/local_store.hpp"
#include "qf/native_extension.hpp"
#include "qf/random.hpp"
#include "qf/web_view.hpp"
#include "qf/log.hpp"
#include "qf/loop.hpp"
#include "qf/script_driver.hpp"
#include "qf/stage.hpp"
#include "qf/window.hpp"

#include <csignal>
#include <iostream>
#include <thread>
#include <utility>

namespace qf {
namespace {

// Only passes the interrupt on; the main loop tests it at the top of each turn and then leaves
// through the normal teardown.
void onSignal(int) { Loop::interrupt(); }

// Sleeps until the loop next needs to wake. Requests in flight are polled in
// short slices, and so is a run without a window; a window's events wake its
// sleep, so an idle window costs no turns between frames and timers (with
// nothing due at all it still looks again now and then).
void idle(Loop& loop, Window* window) {
  constexpr std::int64_t NETWORK_SLICE_MS = 5, LONGEST_MS = 50;
  std::int64_t next = loop.nextWake();
  // With the next wake at 1012 and the clock at 1000 the wait is 12 ms, cut to 5 while a request
  // is pending. An overdue wake gives a negative wait, which the clamp turns into 0, so there is
  // no sleep.
  std::int64_t wait = next < 0 ? LONGEST_MS : next - loop.clock().nowMs();
  bool network = HttpRequest::pendingCount() > 0;
  wait = std::clamp<std::int64_t>(wait, 0, network || !window ? NETWORK_SLICE_MS : LONGEST_MS);
  if (wait <= 0 || loop.hasPostedWork()) return;
  if (network) HttpRequest::waitForActivity(int(wait));
  else if (window) window->waitForEvents(int(wait));
  else std::this_thread::sleep_for(std::chrono::milliseconds(wait));
}

} // namespace

// Returns 2 when setup or the script fails, 1 when the application refuses to start without
// requesting an exit, the loop's code when an exit was requested, and 0 after an interrupt.
int runShell(const ShellOptions& options, const ShellApp& app) {
  Loop& loop = Loop::instance();
  if (options.manualClock) loop.useManualClock();
  else loop.useRealClock();
  if (!options.trace.empty() && !trace::openFile(options.trace)) {
    std::cerr << "error: cannot write trace file " << options.trace << "\n";
    return 2;
  }
  if (options.seed) Random::seed(*options.seed);
  if (!options.appDir.empty()) Files::setApplicationFolder(options.appDir);
  if (!options.storage.empty()) Files::setStorageFolder(options.storage);
  if (!options.documents.empty()) Files::setDocumentsFolder(options.documents);
  if (!options.extensions.empty()) {
    std::string err;
    if (!loadSimulatedExtensions(options.extensions, &err)) {
      std::cerr << "error: " << err << "\n";
      return 2;
    }
  }

  Stage stage(app.contentWidth, app.contentHeight);
  stage.color = app.background;
  stage.setWindowSize(options.width > 0 ? options.width : app.contentWidth,
                      options.height > 0 ? options.height : app.contentHeight);
  loop.setFrameRate(app.frameRate);

  FrameCheckFailure onBadFrame;
  if (options.frameCheck)
    onBadFrame = [&loop, reported = false](const std::string& what) mutable {
      // The flag lives in the closure, so a run of bad frames is reported once, by the first of
      // them.
      if (std::exchange(reported, true)) return;
      log::error("frame check: " + what);
      std::cerr << "error: frame check: " << what << "\n";
      loop.requestExit(FRAME_CHECK_EXIT);
    };
  std::unique_ptr<Window> window;
  if (!options.headless) {
    std::string why;
    window = Window::open(app.title, stage, onBadFrame, &why);
    if (!window) std::cerr << "No window (" << why << "): running headless.\n";
  }
  // Taken before the offscreen window is made, since after that a non-null window no longer means
  // that there is a display.
  bool person = window != nullptr;
  if (!window && options.frameCheck) window = Window::offscreen(onBadFrame);
  // Only a person at a window wants links to open and pages to load.
  if (person) {
    setLinkSpawner(spawnDetached);
    WebView::setMode(WebViewMode::Fetch);
  }
  // The handler holds references to the local stage and window, so it has to be cleared before
  // this function returns.
  loop.setFrameHandler([&] {
    stage.runFrame();
    if (window) window->present(stage);
  });

  ScriptDriver driver(stage, window.get());
  if (!options.script.empty()) {
    std::string err;
    if (!driver.loadFile(options.script, &err)) {
      std::cerr << "error: " << err << "\n";
      return 2;
    }
  }

  if (app.start && !app.start(stage)) {
    trace::close();
    return loop.exitRequested() ? loop.exitCode() : 1;
  }

  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);
  bool scripted = !options.script.empty();
  if (!scripted && !person && !options.manualClock)
    std::cerr << "Running headless; press Ctrl+C to stop.\n";

  int code = 0;
  while (!loop.exitRequested() && !Loop::interrupted()) {
    if (window && !window->pumpEvents(stage)) Application::instance().exit(0);
    if (scripted && !driver.waiting()) {
      // Failure is tested before the normal exit, so that a script that ends in an error gives 2
      // and not 0.
      if (driver.done()) {
        if (driver.failed()) break;
        Application::instance().exit(0);
        continue;
      }
      driver.step();
      if (driver.failed()) break;
      if (options.manualClock && window) window->present(stage);
      continue;
    }
    if (options.manualClock) {
      // Time moves only when the script says; without one there is nothing to do.
      if (!scripted) break;
      continue;
    }
    loop.runOnce();
    idle(loop, window.get());
  }
  // A script failure outranks an exit code that was requested earlier.
  if (driver.failed()) {
    std::cerr << "error: script " << options.script << ": " << driver.error() << "\n";
    log::error("script stopped: " + driver.error());
    code = 2;
  } else if (loop.exitRequested()) {
    code = loop.exitCode();
  }
  // Posted work finishes before the stores are flushed, so anything it saves is included, and the
  // trace closes last so that the earlier steps can still write to it.
  loop.setFrameHandler(nullptr);
  stage.removeChildren();
  loop.finishPostedWork();
  LocalStore::flushAll();
  trace::close();
  return code;
}

} // namespace qf

#pragma once
// The application shell: command line, window or headless run, script driver.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qf {

class Stage;

struct ShellOptions {
  std::string appDir;
  std::string descriptor;
  bool headless = false;
  bool manualClock = false;
  std::string script;
  std::string trace;
  int width = 0, height = 0; // window size; 0 takes the content size
  std::string storage, documents;
  std::string extensions; // simulated native extensions (JSON)
  std::optional<std::uint64_t> seed; // the random source's seed; none: seeded from the system
  // Every frame drawn is compared with a full drawing of the stage (headless: in an offscreen window).
  bool frameCheck = false;
};

// Exit code of a run whose frame check found a frame that differs from a full drawing.
constexpr int FRAME_CHECK_EXIT = 3;

// Parses the shell's command line; returns nullopt and fills `error` on a bad one.
std::optional<ShellOptions> parseShellOptions(const std::vector<std::string>& args, std::string* error);
std::string shellUsage();

struct ShellApp {
  int contentWidth = 1024, contentHeight = 600;
  double frameRate = 30;
  std::uint32_t background = 0xFFFFFF;
  std::string title = "Quillfern";
  // Builds the application on the stage; returns false to stop with exit code 1.
  std::function<bool(Stage&)> start;
};

// Runs `app` as the options say and returns the process exit code.
int runShell(const ShellOptions& options, const ShellApp& app);

} // namespace qf

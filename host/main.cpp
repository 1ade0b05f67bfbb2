// qfhost: runs the application a descriptor describes, in a window or
// headless under a script; "--demo" shows the runtime's demo scene instead.
#include "app/run_application.hpp"
#include "demo_scene.hpp"

#include "qf/shell.hpp"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

// Removes `flag` from the arguments; whether it was there.
bool take(std::vector<std::string>& args, const std::string& flag) {
  auto at = std::find(args.begin(), args.end(), flag);
  if (at == args.end()) return false;
  args.erase(at);
  return true;
}

// Removes every "`flag` VALUE" pair from the arguments; the values in order,
// or none when a `flag` has no value (the line ends, or another option follows).
std::optional<std::vector<std::string>> takeAll(std::vector<std::string>& args, const std::string& flag) {
  std::vector<std::string> values;
  for (auto at = std::find(args.begin(), args.end(), flag); at != args.end(); at = std::find(at, args.end(), flag)) {
    if (at + 1 == args.end() || (at + 1)->starts_with("--")) return std::nullopt;
    values.push_back(*(at + 1));
    at = args.erase(at, at + 2);
  }
  return values;
}

std::string usage() {
  return qf::shellUsage() +
         "  --server NAME=URL    points a maker server (devicestore, gamedata, coins, moregames,\n"
         "                       dailyfiles, houseads, partner) or the analytics collector\n"
         "                       (analytics) at URL; repeatable, wins over servers.json in the\n"
         "                       application folder\n"
         "  --console            shows the desktop test console over the stage (desktop store only)\n"
         "  --demo               shows the runtime's demo scene instead of an application\n"
         "  --help               prints this list and ends\n";
}

} // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (take(args, "--help") || take(args, "-h")) {
    std::cout << usage();
    return 0;
  }
  bool showDemo = take(args, "--demo");
  bool consoleRequested = take(args, "--console");
  auto servers = takeAll(args, "--server");
  if (!servers) {
    std::cerr << "error: --server needs NAME=URL\n" << usage();
    return 2;
  }

  std::string error;
  auto options = qf::parseShellOptions(args, &error);
  if (!options) {
    std::cerr << "error: " << error << "\n" << usage();
    return 2;
  }
  std::error_code ec;
  if (!options->appDir.empty() && !std::filesystem::is_directory(options->appDir, ec)) {
    std::cerr << "error: --app-dir " << options->appDir << " is not a folder\n";
    return 2;
  }
  if (!showDemo) return host::runApplication(*options, *servers, consoleRequested);

  qf::ShellApp app;
  app.background = 0x1B2A49;
  app.start = host::startDemoScene;
  return qf::runShell(*options, app);
}

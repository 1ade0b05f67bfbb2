// qfhost: runs the application a descriptor describes, in a window or
// headless under a script; "--demo" shows the runtime's demo scene instead.
#include "app/run_application.hpp"
#include "demo_scene.hpp"

#include "qf/shell.hpp"

#include <algorithm>
#include <iostream>

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  auto demo = std::find(args.begin(), args.end(), "--demo");
  bool showDemo = demo != args.end();
  if (showDemo) args.erase(demo);

  std::string error;
  auto options = qf::parseShellOptions(args, &error);
  if (!options) {
    std::cerr << "error: " << error << "\n" << qf::shellUsage() << "       qfhost --demo [options]\n";
    return 2;
  }
  if (!showDemo) return host::runApplication(*options);

  qf::ShellApp app;
  app.background = 0x1B2A49;
  app.start = host::startDemoScene;
  return qf::runShell(*options, app);
}

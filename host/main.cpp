// qfhost: runs the application in a window, or headless under a script.
#include "demo_scene.hpp"

#include "qf/shell.hpp"

#include <iostream>

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = qf::parseShellOptions(args, &error);
  if (!options) {
    std::cerr << "error: " << error << "\n" << qf::shellUsage();
    return 2;
  }
  qf::ShellApp app;
  app.background = 0x1B2A49;
  app.start = host::startDemoScene;
  return qf::runShell(*options, app);
}

#pragma once
// The packaged module named "game" that a single-game build hosts. One
// application folder holds every game's module, so a run names the file
// after its descriptor: descriptors/wordgame.xml hosts wordgame.qfm. A run
// that names none hosts game.qfm. The run hands the name to the controller.
#include <filesystem>
#include <string>

namespace host {

class PackagedGame {
public:
  static constexpr const char* MODULE_NAME = "game";
  static constexpr const char* FILE_ENDING = ".qfm";
  // The picker build's layout, a data module named like any other module.
  static constexpr const char* PICKER_MODULE = "combopicker";

  // The module's file in the application folder, for a run under `descriptor`.
  static std::string fileFor(const std::filesystem::path& descriptor);
  // ... and for a run that names no descriptor's file.
  static std::string defaultFile();
};

} // namespace host

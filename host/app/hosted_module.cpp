/*
 * Picks the one module file the run needs first, by the "mod" setting, and reports it if it is
 * absent.
 */
#include "hosted_module.hpp"

#include "host/controllers/packaged_game.hpp"
#include "host/core/settings.hpp"

namespace host {

std::optional<std::string> missingHostedModule(const std::filesystem::path& applicationFolder, const ALSettings& settings,
                                               const std::string& gameModule) {
  bool picker = settings.is("mod", "multi");
  std::string file = picker ? std::string(PackagedGame::PICKER_MODULE) + PackagedGame::FILE_ENDING : gameModule;
  std::error_code ec;
  // The error code overload does not throw: a path that cannot be examined counts as missing.
  if (std::filesystem::is_regular_file(applicationFolder / file, ec)) return std::nullopt;
  return std::string(picker ? "its picker layout " : "its game module ") + file +
         " is not in the application folder " + applicationFolder.string();
}

} // namespace host

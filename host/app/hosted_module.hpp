#pragma once
// The first module a run hosts: the packaged game of a single-game build, or
// the picker layout of a picker build.
#include <filesystem>
#include <optional>
#include <string>

namespace host {

class ALSettings;

// Under the descriptor's `settings`: what is wrong when that module (the
// packaged `gameModule`, or the picker layout) is not in the application
// folder (a run would show an empty stage), else none.
std::optional<std::string> missingHostedModule(const std::filesystem::path& applicationFolder, const ALSettings& settings,
                                               const std::string& gameModule);

} // namespace host

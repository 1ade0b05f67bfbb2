#pragma once
#include <string>
#include <vector>

// Runs the application that a descriptor describes.
namespace qf {
struct ShellOptions;
}

namespace host {

// Reads the descriptor (default: the picker build's, in the application
// folder) and runs the host on it; returns the process exit code. A
// descriptor that cannot serve stops the run before anything is written.
// The maker's servers are those of "servers.json" in the application folder,
// then of `serverSettings` ("NAME=URL" each); a bad one stops the run too.
// `consoleRequested`: qfhost ran with --console.
int runApplication(const qf::ShellOptions& options, const std::vector<std::string>& serverSettings = {},
                   bool consoleRequested = false);

} // namespace host

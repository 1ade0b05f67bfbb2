#pragma once
// Runs the application that a descriptor describes.
namespace qf {
struct ShellOptions;
}

namespace host {

// Reads the descriptor (default: the picker build's, in the application
// folder) and runs the host on it; returns the process exit code. A
// descriptor that cannot serve stops the run before anything is written.
int runApplication(const qf::ShellOptions& options);

} // namespace host

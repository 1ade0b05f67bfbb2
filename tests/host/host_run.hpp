#pragma once
// Runs qfhost headless on the manual clock with a script and reads its trace back.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct TraceLine {
  long long ms;
  std::string category, text;
};

struct HostRun {
  int exitCode = -1;
  std::vector<TraceLine> trace;
  bool traceWritten = false;
  std::string errors;

  std::vector<std::string> texts(const std::string& category) const;
  // The first line of that category and text, or null.
  const TraceLine* find(const std::string& category, const std::string& text) const;
  // How many lines have that category and text.
  std::size_t count(const std::string& category, const std::string& text) const;
};

struct ProgramRun {
  int exitCode = -1;
  std::string output, errors;
};

// Runs the application folder's qfhost with exactly these arguments, in
// the scratch folder `dir`.
ProgramRun runQfhost(const std::vector<std::string>& args, const std::filesystem::path& dir);

// The built application folder; ctest names it, run by hand set QF_APP_DIR.
std::filesystem::path appDir();
// A fresh folder for this test's files.
std::filesystem::path scratch();

// Runs the application folder's qfhost with the script, with every frame checked against a full drawing, optionally on
// `descriptor` and another application folder; storage stays in the scratch folder.
// `extraArgs` come last, so they override the defaults (e.g. "--clock", "real").
HostRun runHost(const std::string& script, const std::optional<std::filesystem::path>& descriptor = std::nullopt,
                const std::optional<std::filesystem::path>& applicationFolder = std::nullopt,
                const std::vector<std::string>& extraArgs = {});

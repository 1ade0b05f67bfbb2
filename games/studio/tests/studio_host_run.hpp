#pragma once
// The studio games' runs of the real qfhost. Each test has a folder of its
// own (not scratch(), which each run wipes) whose storage all its runs
// share, as the runs of one installation do; the dumps are read from there.
#include "host_run.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace studio_tests {

class StudioHostRun : public ::testing::Test {
protected:
  // The folder is named `prefix`, the test's name and the process.
  explicit StudioHostRun(std::string prefix) : prefix_(std::move(prefix)) {}

  void SetUp() override {
    folder = std::filesystem::path(::testing::TempDir()) /
             (prefix_ + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
              std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  // One run of the descriptor's module with `options` and the test's storage:
  // it must end cleanly, with no error in its trace.
  HostRun runModule(const std::string& script, const std::filesystem::path& descriptor,
                    std::vector<std::string> options = {}) const {
    options.insert(options.end(), {"--storage", (folder / "storage").string()});
    HostRun r = runHost(script, descriptor, std::nullopt, options);
    EXPECT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_TRUE(r.texts("error").empty()) << r.errors;
    return r;
  }
  std::string read(const std::string& name) const {
    std::ifstream in(folder / name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The line of `text` that holds `what`; empty when none does.
  static std::string lineOf(const std::string& text, const std::string& what) {
    auto at = text.find(what);
    if (at == std::string::npos) return "";
    auto begin = text.rfind('\n', at) + 1;
    return text.substr(begin, text.find('\n', at) - begin);
  }

  std::filesystem::path folder;

private:
  std::string prefix_;
};

} // namespace studio_tests

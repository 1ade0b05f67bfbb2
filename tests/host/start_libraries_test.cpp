// The system libraries that only some runs need (windows and sound output,
// sound decoding, HTTP, SVG art) are opened when first used, never at the start: a run
// that draws headless and plays nothing loads none of them.
#include "host_run.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

// Sets an environment variable for one scope.
class WithVariable {
public:
  WithVariable(const char* name, const char* value) : name_(name) {
    if (const char* v = std::getenv(name)) saved_ = v;
    ::setenv(name, value, 1);
  }
  ~WithVariable() {
    if (saved_) ::setenv(name_, saved_->c_str(), 1);
    else ::unsetenv(name_);
  }

private:
  const char* name_;
  std::optional<std::string> saved_;
};

// Which of the libraries opened on demand the dynamic linker reports loading.
std::vector<std::string> openedOnDemand(const std::string& linkerReport) {
  std::vector<std::string> opened;
  for (const char* soname : {"libSDL2-2.0.so.0", "libsndfile.so.1", "libcurl.so.4", "librsvg-2.so.2"})
    if (linkerReport.find(std::string("file=") + soname + " ") != std::string::npos) opened.push_back(soname);
  return opened;
}

TEST(StartLibraries, OpenOnlyWhenARunFirstNeedsThem) {
#ifdef QF_ON_DEMAND_LIBRARIES_LINKED
  GTEST_SKIP() << "this build links them at the start";
#endif
  struct Case {
    const char* what;
    std::string script;
    std::vector<std::string> args;
    std::vector<std::string> opened;
  };
  const auto wordGame = (appDir() / "descriptors" / "wordgame.xml").string();
  const std::vector<Case> cases = {
      {"the word game's first frame", "frames 1\nquit\n", {"--descriptor", wordGame}, {}},
      {"the word game's menu, whose music is decoded", "advance 7000\nquit\n", {"--descriptor", wordGame},
       {"libsndfile.so.1"}},
      {"the demo on the real clock, with a sound output and its sounds", "quit\n", {"--demo", "--clock", "real"},
       {"libSDL2-2.0.so.0", "libsndfile.so.1"}},
  };
  WithVariable linkerReport("LD_DEBUG", "files");
  for (const Case& c : cases) {
    HostRun run = runHost(c.script, std::nullopt, std::nullopt, c.args);
    ASSERT_EQ(run.exitCode, 0) << c.what;
    EXPECT_EQ(openedOnDemand(run.errors), c.opened) << c.what;
  }
}

} // namespace

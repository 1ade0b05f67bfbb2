#pragma once
// A stage on the manual clock over the tests' application folder
// ("fixture-app" beside the test program), for tests that load modules
// through the real loader and let them go again.
#include "qf/files.hpp"
#include "qf/internal/test_hooks.hpp"
#include "qf/loader.hpp"
#include "qf/loop.hpp"
#include "qf/stage.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace qf::test {

// Runs turns until nothing posted is left (loads and closes finish).
inline void settle() {
  for (int i = 0; i < 20 && Loop::instance().hasPostedWork(); ++i) Loop::instance().runOnce();
}

template <class Base = ::testing::Test>
class ModuleFixture : public Base {
protected:
  void SetUp() override {
    Loop::instance().useManualClock();
    Files::setApplicationFolder(appDir);
  }
  void TearDown() override {
    stage.removeChildren();
    settle();
    test_hooks::resetFiles();
  }
  // A loader on the stage that has loaded `name`, code allowed, as far as it got.
  std::shared_ptr<Loader> loadOnStage(const std::string& name) {
    auto l = make<Loader>();
    stage.addChild(l);
    l->load(name, {true});
    settle();
    return l;
  }

  std::filesystem::path appDir = std::filesystem::current_path() / "fixture-app";
  Stage stage{1024, 600};
};

} // namespace qf::test

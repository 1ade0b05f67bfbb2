#pragma once
// Each bridge test starts with no extension present and every bridge's
// context still to be made, and reads the native calls back from the trace.
#include "services/bridges/extension_context.hpp"

#include "qf/log.hpp"
#include "qf/native_extension.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Texts = std::vector<std::string>;

class BridgeTest : public ::testing::Test {
protected:
  void SetUp() override { reset(); }
  void TearDown() override { reset(); }

  // Makes the extensions of the JSON text (the simulated-set format) present.
  static void simulate(const std::string& json) {
    std::string error;
    auto set = qf::parseSimulatedExtensions(json, &error);
    ASSERT_TRUE(set) << error;
    for (auto& extension : *set) qf::defineSimulatedExtension(std::move(extension));
  }
  // One extension whose every listed function fails.
  static void simulateFailing(const std::string& id, const Texts& functions) {
    qf::SimulatedExtension extension{id, {}};
    for (const std::string& name : functions) extension.functions[name].reply.error = "native side failed";
    qf::defineSimulatedExtension(std::move(extension));
  }
  Texts nativeCalls() const { return capture.texts("native"); }

  qf::trace::Capture capture;

private:
  static void reset() {
    qf::clearSimulatedExtensions();
    services::forgetProcessContexts();
  }
};

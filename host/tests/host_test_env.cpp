// Every host test starts on the manual clock.
#include "qf/loop.hpp"

#include <gtest/gtest.h>

namespace {
class ManualClockEnvironment : public ::testing::Environment {
public:
  void SetUp() override { qf::Loop::instance().useManualClock(); }
};
const auto* env = ::testing::AddGlobalTestEnvironment(new ManualClockEnvironment);
} // namespace

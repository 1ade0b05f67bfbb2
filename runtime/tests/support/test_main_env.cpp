// Every runtime test starts on the manual clock, with a fresh loop.
#include "qf/loop.hpp"

#include <gtest/gtest.h>

namespace {
class ManualClockEnvironment : public ::testing::Environment {
public:
  void SetUp() override { qf::Loop::instance().useManualClock(); }
};
const auto* env = ::testing::AddGlobalTestEnvironment(new ManualClockEnvironment);
} // namespace

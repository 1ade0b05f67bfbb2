// The shell's command line: what each option sets and which values it refuses.
#include "qf/shell.hpp"

#include <gtest/gtest.h>

namespace qf {
namespace {

// Feeds argument lists to parseShellOptions and checks the fields of the result or the refusal. A
// refused list gives an empty optional and a message, which goes to the caller's string or, when
// none is passed, to a local one that is dropped.
std::optional<ShellOptions> parsed(std::vector<std::string> args, std::string* error = nullptr) {
  std::string ignored;
  return parseShellOptions(args, error ? error : &ignored);
}

TEST(ShellOptions, EachOptionSetsItsField) {
  // The seed is 2^64 - 1, the largest unsigned 64-bit value, so it must not pass through a signed
  // or floating type on its way.
  auto o = parsed({"--headless", "--clock", "manual", "--app-dir", "app", "--descriptor", "d.xml", "--script", "s.txt",
                   "--trace", "t.txt", "--storage", "st", "--documents", "doc", "--extensions", "e.json", "--size",
                   "640x480", "--seed", "18446744073709551615"});
  // Stop here on a refusal, because the fields below are read through the optional.
  ASSERT_TRUE(o);
  EXPECT_TRUE(o->headless);
  EXPECT_TRUE(o->manualClock);
  EXPECT_EQ(o->appDir, "app");
  EXPECT_EQ(o->descriptor, "d.xml");
  EXPECT_EQ(o->script, "s.txt");
  EXPECT_EQ(o->trace, "t.txt");
  EXPECT_EQ(o->storage, "st");
  EXPECT_EQ(o->documents, "doc");
  EXPECT_EQ(o->extensions, "e.json");
  EXPECT_EQ(o->width, 640);
  EXPECT_EQ(o->height, 480);
  EXPECT_EQ(o->seed, 18446744073709551615ull);
}

TEST(ShellOptions, WithoutOptionsNothingIsSetAndTheRandomSourceIsNotSeeded) {
  auto o = parsed({});
  ASSERT_TRUE(o);
  EXPECT_FALSE(o->headless);
  EXPECT_FALSE(o->manualClock);
  // A width of 0 stands for no size given, which fits with --size refusing 0.
  EXPECT_EQ(o->width, 0);
  EXPECT_FALSE(o->seed);
}

TEST(ShellOptions, ValuesThatDoNotReadWholeAreRefusedWithTheOptionNamed) {
  // The arguments and the option name that the error message must contain.
  struct Case {
    std::vector<std::string> args;
    const char* named;
  };
  // The seeds cover a missing value, an empty one, trailing text, a minus sign and 2^64, one more
  // than fits. The sizes cover missing parts, stray text on either side of the x, and numbers out
  // of range.
  for (const Case& c : std::vector<Case>{
           {{"--seed"}, "--seed"},
           {{"--seed", ""}, "--seed"},
           {{"--seed", "12abc"}, "--seed"},
           {{"--seed", "-1"}, "--seed"},
           {{"--seed", "18446744073709551616"}, "--seed"},
           {{"--size", "640"}, "--size"},
           {{"--size", "640x"}, "--size"},
           {{"--size", "64junkx480"}, "--size"},
           {{"--size", "640x480junk"}, "--size"},
           {{"--size", "0x480"}, "--size"},
           {{"--size", "640x9000"}, "--size"},
           {{"--clock", "fast"}, "--clock"},
           {{"--script"}, "--script"},
           {{"--frobnicate"}, "--frobnicate"},
       }) {
    // A new string for each case, so that a message from the case before cannot satisfy the
    // search.
    std::string error;
    EXPECT_FALSE(parsed(c.args, &error)) << c.args.back();
    EXPECT_NE(error.find(c.named), std::string::npos) << error;
  }
}

} // namespace
} // namespace qf

/*
 * Checks both directions of the JSON conversion: a mixed text must survive the round trip
 * unchanged, unsupported values must become null, and refused texts must give a fitting reason.
 */
#include "services/json/json_values.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace services {
namespace {

TEST(JsonValues, ObjectsListsAndScalarsReadBackInTheirOrder) {
  auto value = parseJson(R"({"z":1,"a":[true,null,"t",2.5],"m":{"k":-3}})");
  ASSERT_TRUE(value);
  EXPECT_EQ(toJson(*value), R"({"z":1,"a":[true,null,"t",2.5],"m":{"k":-3}})");
  EXPECT_EQ(value->get("a").at(2).text(), "t");
  EXPECT_EQ(value->get("m").get("k").number(), -3);
}

TEST(JsonValues, WhatJsonCannotCarryIsWrittenAsNull) {
  qf::Object o;
  o.set("nan", std::nan(""));
  o.set("bytes", qf::Bytes{1, 2});
  o.set("big", 1e300);
  EXPECT_EQ(toJson(o), R"({"nan":null,"bytes":null,"big":1e+300})");
}

// Brackets nested 66 deep put the innermost list at depth 65, one past the limit. The two quotes
// push the long text just over the size bound.
TEST(JsonValues, TextsThatAreNoJsonOrTooLargeOrTooDeepAreRefusedWithAReason) {
  struct Case {
    std::string text, reason;
  } cases[] = {
      {"", "not JSON"},
      {"{\"a\":", "not JSON"},
      {"<html>", "not JSON"},
      {std::string(MAX_JSON_DEPTH + 2, '[') + std::string(MAX_JSON_DEPTH + 2, ']'), "deeper"},
      {"\"" + std::string(MAX_JSON_BYTES, 'x') + "\"", "larger"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(parseJson(c.text, &error)) << c.text.substr(0, 20);
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
  // Here the innermost of 64 lists sits at depth 63, within the limit.
  EXPECT_TRUE(parseJson(std::string(MAX_JSON_DEPTH, '[') + std::string(MAX_JSON_DEPTH, ']')));
}

} // namespace
} // namespace services

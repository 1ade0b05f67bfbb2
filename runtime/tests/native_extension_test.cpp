// Native extensions: absent by default, simulated from JSON or from code.
#include "qf/log.hpp"
#include "qf/loop.hpp"
#include "qf/native_extension.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace qf;

namespace {

const char* kAds = R"({
  "com.example.ads": {
    "init": { "result": true },
    "getInfo": { "result": { "network": "fake", "sizes": [320, 50] } },
    "getPrice": { "result": 0, "cases": [ { "args": ["gold"], "result": 5 },
                                          { "args": ["broken"], "error": "no such item" } ] },
    "load": { "error": "no network", "status": [ { "code": "AD_FAILED", "level": "error" } ] },
    "show": { "status": [ { "code": "AD_SHOWN", "level": "status", "delayMs": 500 },
                          { "code": "AD_CLOSED", "level": "status", "delayMs": 1500 } ] },
    "login": { "result": "A1b2C3d4E5f6G7h8I9j0K1", "secretArgs": [1] }
  },
  "com.example.device": { "vibrate": {} }
})";

class NativeExtensionTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::string error;
    auto set = parseSimulatedExtensions(kAds, &error);
    ASSERT_TRUE(set) << error;
    for (auto& ext : *set) defineSimulatedExtension(std::move(ext));
    ads = NativeExtension::create("com.example.ads");
    ASSERT_TRUE(ads);
    ads->on(StatusEvent::STATUS, [this](Event& e) {
      auto* s = e.as<StatusEvent>();
      statuses.push_back(s->code + "/" + s->level);
    });
  }
  void TearDown() override { clearSimulatedExtensions(); }

  std::shared_ptr<NativeExtension> ads;
  std::vector<std::string> statuses;
};

TEST(NativeExtensionRegistry, NoExtensionIsPresentByDefault) {
  trace::Capture capture;
  EXPECT_EQ(NativeExtension::create("com.example.ads"), nullptr);
  EXPECT_EQ(capture.texts("native"), std::vector<std::string>{"com.example.ads absent"});
}

TEST_F(NativeExtensionTest, FunctionsAnswerAsSimulated) {
  EXPECT_EQ(ads->call("init"), Value(true));
  EXPECT_EQ(ads->call("getInfo").get("sizes").at(1), Value(50));
  EXPECT_EQ(ads->call("getPrice", {"gold"}), Value(5));
  EXPECT_EQ(ads->call("getPrice", {"silver"}), Value(0));
  EXPECT_TRUE(ads->call("show").isNull());
  EXPECT_TRUE(ads->hasFunction("login"));
  EXPECT_FALSE(ads->hasFunction("fly"));
  EXPECT_TRUE(NativeExtension::create("com.example.device"));
}

TEST_F(NativeExtensionTest, FailuresAreThrownToTheCaller) {
  struct Case {
    const char* function;
    List args;
    const char* message;
  } cases[] = {
      {"load", {}, "no network"},
      {"getPrice", {"broken"}, "no such item"},
      {"fly", {}, "extension com.example.ads has no function fly"},
  };
  for (auto& c : cases) {
    try {
      ads->call(c.function, c.args);
      ADD_FAILURE() << c.function << " did not throw";
    } catch (const NativeExtensionError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
  ads->dispose();
  EXPECT_THROW(ads->call("init"), NativeExtensionError);
}

TEST_F(NativeExtensionTest, StatusEventsFollowACallAtTheirDelay) {
  Loop& loop = Loop::instance();
  ads->call("show");
  EXPECT_TRUE(statuses.empty());
  loop.advance(499);
  EXPECT_TRUE(statuses.empty());
  loop.advance(1);
  EXPECT_EQ(statuses, std::vector<std::string>{"AD_SHOWN/status"});
  loop.advance(1000);
  EXPECT_EQ(statuses, (std::vector<std::string>{"AD_SHOWN/status", "AD_CLOSED/status"}));

  // A failing call still sends its status, on a later turn.
  statuses.clear();
  EXPECT_THROW(ads->call("load"), NativeExtensionError);
  EXPECT_TRUE(statuses.empty());
  loop.runOnce();
  EXPECT_EQ(statuses, std::vector<std::string>{"AD_FAILED/error"});

  // Nothing arrives after dispose, nor for a module that stopped.
  statuses.clear();
  ads->call("show");
  ads->dispose();
  auto module = Domain::create("game");
  auto other = NativeExtension::create("com.example.ads");
  other->on(StatusEvent::STATUS, [this](Event&) { statuses.push_back("other"); });
  {
    Domain::Scope in(module);
    other->call("show");
  }
  module->stop();
  loop.advance(2000);
  EXPECT_TRUE(statuses.empty());
}

TEST_F(NativeExtensionTest, TraceMasksSecretArgumentsAndKeyLikeTexts) {
  trace::Capture capture;
  Object options;
  options.set("apiKey", "short");
  options.set("name", "player one");
  ads->call("login", {"bob", "hunter2", Value(options)});
  ads->call("getPrice", {"Z9y8X7w6V5u4T3s2R1q0P"});
  EXPECT_THROW(ads->call("load", {1}), NativeExtensionError);

  EXPECT_EQ(capture.texts("native"),
            (std::vector<std::string>{
                R"(com.example.ads.login("bob", ***, {"apiKey":"***","name":"player one"}) -> "***")",
                R"(com.example.ads.getPrice("***") -> 0)",
                R"(com.example.ads.load(1) -> error: no network)",
            }));
}

TEST(SimulatedExtensionFile, LoadsReplacesAndRejectsBadFiles) {
  namespace fs = std::filesystem;
  fs::path path = fs::temp_directory_path() / ("qf-extensions-" + std::to_string(::getpid()) + ".json");
  auto write = [&](const std::string& text) { std::ofstream(path) << text; };
  std::string error;

  // Nested lists as a result: the reader must refuse them long before the stack runs out.
  auto nested = [](int depth) {
    return R"({"x": {"f": {"result": )" + std::string(depth, '[') + std::string(depth, ']') + "}}}";
  };
  write(nested(256));
  ASSERT_TRUE(loadSimulatedExtensions(path.string(), &error)) << error;

  write(R"({"com.example.store": {"buy": {"result": "ok"}}})");
  ASSERT_TRUE(loadSimulatedExtensions(path.string(), &error)) << error;
  EXPECT_EQ(NativeExtension::create("com.example.store")->call("buy"), Value("ok"));

  struct Case {
    std::string json;
    const char* mentions;
  } bad[] = {
      {nested(257), "nest deeper than 256 levels"},
      {nested(21000), "nest deeper than 256 levels"},
      {R"({"x": {"f": {"result": 1})", "parse error"},
      {R"({"x": {"f": {"reslt": 1}}})", "unknown member \"reslt\""},
      {R"({"x": {"f": {"status": [{"code": "A"}]}}})", "\"code\" and \"level\""},
      {R"({"x": {"f": {"status": [{"code": "A", "level": "b", "delay": 5}]}}})", "unknown status member \"delay\""},
      {R"({"x": {"f": {"secretArgs": [-1]}}})", "secretArgs"},
      {R"({"x": {"f": {"cases": [{"result": 1}]}}})", "\"args\""},
      {R"(["x"])", "top level"},
  };
  for (auto& c : bad) {
    write(c.json);
    error.clear();
    EXPECT_FALSE(loadSimulatedExtensions(path.string(), &error)) << c.json.substr(0, 80);
    EXPECT_NE(error.find(c.mentions), std::string::npos) << c.json.substr(0, 80) << " gave: " << error;
  }
  EXPECT_TRUE(NativeExtension::create("com.example.store")) << "a bad file keeps the set";
  EXPECT_FALSE(loadSimulatedExtensions((path.string() + ".missing"), &error));
  fs::remove(path);
  clearSimulatedExtensions();
}

} // namespace

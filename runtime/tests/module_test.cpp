// Loading code modules into domains of their own, and unloading them with
// all their code stopped.
#include "qf/files.hpp"
#include "qf/loader.hpp"
#include "qf/log.hpp"
#include "qf/loop.hpp"
#include "qf/stage.hpp"
#include "qf/symbol_library.hpp"

#include <map>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace qf;
namespace fs = std::filesystem;

namespace {

std::size_t countLines(const char* path) {
  std::ifstream in(path);
  std::string line;
  std::size_t n = 0;
  while (std::getline(in, line)) ++n;
  return n;
}

std::size_t openFiles() {
  return std::size_t(std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator()));
}

class ModuleTest : public ::testing::Test {
protected:
  void SetUp() override {
    Loop::instance().useManualClock();
    appDir = fs::current_path() / "fixture-app";
    Files::setApplicationFolder(appDir);
  }
  void TearDown() override {
    stage.removeChildren();
    settle();
    Files::resetForTests();
  }
  // Runs turns until nothing posted is left (loads and closes finish).
  void settle() {
    for (int i = 0; i < 20 && Loop::instance().hasPostedWork(); ++i) Loop::instance().runOnce();
  }
  std::shared_ptr<Loader> load(const std::string& name, bool allowCode = true) {
    auto l = make<Loader>();
    stage.addChild(l);
    l->on(loader_event::COMPLETE, [this](Event&) { ++completions; });
    l->on(loader_event::IO_ERROR, [this](Event& e) { errors.push_back("io: " + e.data.toString()); });
    l->on(loader_event::SECURITY_ERROR, [this](Event& e) { errors.push_back("security: " + e.data.toString()); });
    l->load(name, {allowCode});
    settle();
    return l;
  }
  Value statics(const Loader& l, const char* member) { return l.getDefinition("fixture.Probe")->get(member); }

  fs::path appDir;
  Stage stage{1024, 600};
  int completions = 0;
  std::vector<std::string> errors;
};

} // namespace

TEST_F(ModuleTest, EachLoadHasItsOwnClassesAndStatics) {
  trace::Capture trace;
  auto alpha1 = load("fixture_alpha.qfm");
  auto alpha2 = load("fixture_alpha.qfm");
  auto beta = load("fixture_beta.qfm");
  ASSERT_EQ(completions, 3) << (errors.empty() ? "" : errors[0]);
  EXPECT_EQ(statics(*alpha1, "describe").toString(), "alpha count=1");
  EXPECT_EQ(statics(*alpha2, "describe").toString(), "alpha count=1"); // fresh statics per load
  EXPECT_EQ(statics(*beta, "describe").toString(), "beta weight=2");
  EXPECT_EQ(alpha1->frameRate(), 24);
  EXPECT_EQ(alpha1->contentWidth(), 640);
  EXPECT_EQ(alpha1->content()->className(), std::string("ProbeRoot"));
  EXPECT_EQ(Loader::openCodeModules(), 3u);

  for (auto* l : {alpha1.get(), alpha2.get(), beta.get()}) l->unloadAndStop();
  EXPECT_EQ(alpha1->content(), nullptr);
  settle();
  EXPECT_EQ(Loader::openCodeModules(), 0u);
  EXPECT_EQ(trace.texts("module").size(), 9u);
  for (auto& line : trace.texts("module")) {
    if (line.rfind("unload", 0) == 0) {
      EXPECT_NE(line.find("mapping gone"), std::string::npos) << line;
    }
  }
}

TEST_F(ModuleTest, RepeatedLoadAndUnloadLeavesNothingBehind) {
  // Warm up once so lazily made runtime state is not counted as growth.
  auto warm = load("fixture_alpha.qfm");
  warm->unloadAndStop();
  settle();
  std::size_t maps = countLines("/proc/self/maps"), fds = openFiles();
  std::size_t listeners = EventDispatcher::totalListenerCount();
  for (int i = 0; i < 100; ++i) {
    auto l = load("fixture_alpha.qfm");
    ASSERT_TRUE(l->loaded());
    l->getDefinition("fixture.Probe")->call("startTimer", {});
    l->getDefinition("fixture.Probe")->call("listen", {});
    l->getDefinition("fixture.Probe")->call("makeCallback", {});
    Loop::instance().advance(25);
    l->unloadAndStop();
    stage.removeChild(l.get());
    settle();
  }
  EXPECT_EQ(countLines("/proc/self/maps"), maps);
  EXPECT_EQ(openFiles(), fds);
  EXPECT_EQ(Loop::instance().timers().size(), 0u);
  EXPECT_EQ(stage.listenerCount(), 0u);
  EXPECT_EQ(EventDispatcher::totalListenerCount(), listeners);
}

TEST_F(ModuleTest, UnloadFromInsideItsOwnListenerAndDeadCallbacks) {
  auto l = load("fixture_alpha.qfm");
  std::weak_ptr<Loader> weak = l;
  auto probe = l->getDefinition("fixture.Probe");
  probe->set("hostUnload", Function([weak](const List&) {
    if (auto loader = weak.lock()) loader->unloadAndStop();
    return Value();
  }));
  probe->call("listen", {});
  Function handed = probe->call("makeCallback", {}).function();
  EXPECT_EQ(handed({}).toString(), "called");
  probe.reset();

  Event ping("ping");
  ping.data = "unload";
  stage.dispatchEvent(ping); // the module asks to go while its listener runs
  settle();
  EXPECT_FALSE(l->loaded());
  EXPECT_EQ(Loader::openCodeModules(), 0u);
  EXPECT_FALSE(handed.valid());
  EXPECT_TRUE(handed({}).isNull()); // never calls into the unmapped module
  stage.dispatchEvent(Event("ping"));
  EXPECT_EQ(stage.listenerCount(), 0u);
}

TEST_F(ModuleTest, ErrorsInModuleCodeAreReportedAndTheHostGoesOn) {
  auto l = load("fixture_alpha.qfm");
  std::vector<std::string> uncaught;
  l->on(loader_event::UNCAUGHT_ERROR, [&](Event& e) { uncaught.push_back(e.data.toString()); });
  l->getDefinition("fixture.Probe")->call("listen", {});
  Event boom("ping");
  boom.data = "throw";
  stage.dispatchEvent(boom);
  stage.dispatchEvent(Event("ping"));
  EXPECT_EQ(uncaught, (std::vector<std::string>{"probe failed on purpose"}));
  EXPECT_EQ(statics(*l, "pings").toInt(), 2);
}

TEST_F(ModuleTest, ModuleObjectsLeftOnHostContainersAreDetachedAtUnload) {
  auto l = load("fixture_alpha.qfm");
  l->getDefinition("fixture.Probe")->call("addToStage", {});
  std::size_t before = stage.numChildren();
  l->unloadAndStop();
  settle();
  EXPECT_EQ(stage.numChildren(), before - 1);
  EXPECT_EQ(Loader::openCodeModules(), 0u);
}

TEST_F(ModuleTest, RefusedAndBrokenModules) {
  {
    std::ofstream junk(appDir / "junk.qfm", std::ios::binary);
    junk << "this is not a module";
  }
  load("junk.qfm");
  load("missing.qfm");
  load("fixture_alpha.qfm", /*allowCode=*/false);
  // Code from anywhere but the application folder is refused.
  fs::path outside = fs::temp_directory_path() / "qf-outside-module.qfm";
  fs::copy_file(appDir / "fixture_alpha.qfm", outside, fs::copy_options::overwrite_existing);
  auto l = make<Loader>();
  stage.addChild(l);
  l->on(loader_event::SECURITY_ERROR, [&](Event& e) { errors.push_back("security: " + e.data.toString()); });
  l->loadBytes(*Files::readBytes(outside), outside.string(), {true});
  settle();
  fs::remove(outside);
  fs::remove(appDir / "junk.qfm");
  ASSERT_EQ(errors.size(), 4u);
  EXPECT_EQ(errors[0].rfind("io: cannot load module junk.qfm", 0), 0u) << errors[0];
  EXPECT_EQ(errors[1].rfind("io: Error #2035", 0), 0u) << errors[1];
  EXPECT_EQ(errors[2], "security: code import is not allowed for fixture_alpha.qfm");
  EXPECT_EQ(errors[3].rfind("security: refused code module outside the application folder", 0), 0u) << errors[3];
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(Loader::openCodeModules(), 0u);
}

TEST_F(ModuleTest, DataModulesGoThroughTheSameLoaderWithoutCode) {
  std::map<std::string, std::vector<std::uint8_t>> files;
  std::string xml = R"(<library frameRate="12" width="320" height="200" root="Logo">
  <symbol name="Box" kind="shape"><fill color="#3366CC"/><rect x="0" y="0" width="40" height="20"/></symbol>
  <symbol name="Logo" kind="sprite"><place depth="1" symbol="Box"/></symbol>
</library>)";
  files["library.xml"] = std::vector<std::uint8_t>(xml.begin(), xml.end());
  std::string err;
  auto bytes = packSymbolLibrary(files, &err);
  ASSERT_TRUE(bytes) << err;
  auto l = make<Loader>();
  stage.addChild(l);
  l->on(loader_event::COMPLETE, [this](Event&) { ++completions; });
  l->loadBytes(*bytes, "/anywhere/logo.dat"); // no code: any folder will do
  settle();
  ASSERT_EQ(completions, 1);
  EXPECT_EQ(l->frameRate(), 12);
  EXPECT_EQ(l->contentWidth(), 320);
  ASSERT_TRUE(l->content());
  EXPECT_DOUBLE_EQ(l->content()->width(), 40);
  EXPECT_EQ(Loader::openCodeModules(), 0u);
}

TEST_F(ModuleTest, WhatTheHostStillHoldsOfAnUnloadedModuleIsSafeToDrop) {
  auto l = load("rt_unload_probe.qfm");
  ASSERT_TRUE(l->loaded()) << (errors.empty() ? "" : errors[0]);
  auto probe = l->getDefinition("unload.Probe");
  // Shared parts made by the module's code: values and a filter in host
  // hands, a focused object it dropped, an object only its own listener owns.
  Value kept = probe->call("values", {});
  for (const char* leftover : {"filterOnStage", "focusAndDrop", "selfListener"})
    EXPECT_TRUE(probe->call(leftover, {}).toFlag()) << leftover;
  probe.reset();
  l->unloadAndStop();
  settle();
  ASSERT_EQ(Loader::openCodeModules(), 0u);
  EXPECT_EQ(kept.get("list").at(1).toInt(), 2);
  EXPECT_EQ(kept.get("bytes").bytes().size(), 3u);
  kept = Value();
  stage.filters.clear();
  auto other = make<Sprite>();
  stage.addChild(other);
  stage.setFocus(other.get());
  EXPECT_EQ(stage.focus(), other.get());
}

// Real modules with the API built in, loaded into code domains of their own
// and driven by name as the host drives them, through to the unload.
#include "module_fixture.hpp"
#include "qf/loader.hpp"
#include "qf/stage.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace qf;

// Answers by name; its hasAchievement fails.
class Host : public Reflective {
public:
  // Only this one name is reported as present. For a member the host lacks, the API returns its
  // empty answer without calling, so this name is what lets the call below be reached.
  bool has(std::string_view member) const override { return member == "hasAchievement"; }
  // Ignores the name and the arguments and throws for any call. A std::runtime_error is reported
  // with error id 1, which is where "no game services error id:1" in the full edition's expected
  // log comes from.
  Value call(std::string_view, const List&) override { throw std::runtime_error("no game services"); }
};

// One row of test parameters: the module file to load, the game id its messages must carry, and
// whether the module has the config object and reports failed calls.
struct Edition {
  const char* file;
  const char* gameId;
  bool v2;
};
// googletest finds this by argument-dependent lookup and prints the file name for a parameter in
// place of its raw bytes.
void PrintTo(const Edition& e, std::ostream* out) { *out << e.file; }

using HostApiModuleTest = test::ModuleFixture<::testing::TestWithParam<Edition>>;

TEST_P(HostApiModuleTest, HandshakeMessagesAndUnload) {
  const Edition& edition = GetParam();
  auto loader = loadOnStage(edition.file);
  ASSERT_TRUE(loader->loaded());
  auto api = loader->getDefinition("com.quillfern.qfgameapi.QFGameAPI");
  ASSERT_NE(api, nullptr);

  // Each message becomes one string of type, game id and arguments joined by spaces. An empty
  // argument list adds nothing after the last space, so "qfGameReady" is expected with a space at
  // its end.
  std::vector<std::string> received;
  Function callback([&](const List& a) {
    received.push_back(a.at(0).text() + " " + a.at(1).text() + " " + a.at(2).toString());
    return Value();
  });
  // These writes come before __containerReady because the module logs platform, player name and
  // flags as soon as it is ready. Written later, they would be missing from the first expected
  // line.
  EXPECT_TRUE(api->set("platform", "desktop"));
  EXPECT_TRUE(api->set("playerName", "Guest"));
  EXPECT_TRUE(api->set("wrapperAPI", Opaque::of<Reflective>(asHostObject(std::make_shared<Host>()))));
  EXPECT_EQ(api->has("config"), edition.v2);
  Value config = api->get("config");
  if (edition.v2) {
    ASSERT_TRUE(config.isOpaque());
    auto flags = config.opaque().as<Reflective>();
    ASSERT_NE(flags, nullptr);
    EXPECT_TRUE(flags->set("showQuitButtons", false));
    EXPECT_TRUE(flags->set("showMoreGamesButtons", true));
    EXPECT_TRUE(flags->set("showLeaderboardButtons", true));
  } else {
    EXPECT_TRUE(config.isNull());
  }
  config = Value(); // module objects are not kept past the unload

  api->call("__containerReady", {callback});
  api->call("__onContainerMessage", {"qfwGameQuitting", List{0}});
  ASSERT_TRUE(api->has("__dispose"));
  api->call("__dispose", {});

  std::string id = edition.gameId;
  std::vector<std::string> expected;
  if (edition.v2) {
    expected = {"qfLog " + id + " ready platform=desktop player=Guest quit=false more=true board=true",
                "qfLog failed failed api call of:hasAchievement message:no game services error id:1"};
  } else {
    expected = {"qfLog " + id + " ready platform=desktop player=Guest"};
  }
  // The ready announcement follows the lines the module logs from its ready handling. The quitting
  // line comes last because the host sends "qfwGameQuitting" only after __containerReady has
  // returned.
  expected.push_back("qfGameReady " + id + " ");
  expected.push_back("qfLog " + id + " quitting");
  EXPECT_EQ(received, expected);

  // The game is ready but has no instance now: the entry point's error is
  // the module's uncaught error, not the host's.
  std::vector<std::string> uncaught;
  loader->on(loader_event::UNCAUGHT_ERROR, [&](Event& e) { uncaught.push_back(e.data.toString()); });
  EXPECT_TRUE(api->call("__containerReady", {callback}).isNull());
  EXPECT_EQ(uncaught, std::vector<std::string>{"QFGameAPI Not initialized; call create(Stage,gameId)."});

  // This handle still refers to an object of the module, so it is dropped before the unload. The
  // count of open modules is read only after settle(), and zero means that nothing keeps the code
  // loaded.
  api.reset();
  loader->unloadAndStop();
  test::settle();
  EXPECT_EQ(Loader::openCodeModules(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Editions, HostApiModuleTest,
                         ::testing::Values(Edition{"hostapi_fixture_full.qfm", "com.quillfern.fixture.full", true},
                                           Edition{"hostapi_fixture_early.qfm", "com.quillfern.fixture.early",
                                                   false}),
                         [](const auto& info) { return std::string(info.param.v2 ? "full" : "early"); });

} // namespace

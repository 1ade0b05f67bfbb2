// The desktop test console: its log, its buttons, and the controller's use of it.
#include "hosting_fixture.hpp"

#include "host/controllers/more_games_shim.hpp"
#include "host/controllers/test_harness.hpp"

#include "qf/text.hpp"

using namespace host;

namespace {

using Heard = std::vector<std::string>;

// Checks the console both built alone and as the controller makes it, by its log text, its log
// field and clicks sent to its buttons. Either the "con" setting or the static requested flag
// brings up the window; without one the log still fills. Each test calls start before it makes or
// reads a console.
class TestConsoleTest : public HostingTest {
protected:
  void TearDown() override {
    // The flag is static, so it is cleared here even when a failed ASSERT has left the test body
    // early.
    TestHarness::requested = false;
    HostingTest::TearDown();
  }
  // The command keeps a reference to runs, so the counter must outlive it.
  static std::shared_ptr<ICommand> counting(const std::string& label, int& runs) {
    return std::make_shared<InlineCommand>(label, [&runs](const qf::List&) { ++runs; });
  }
  static void tapObject(qf::DisplayObject& o) { o.dispatchEvent(qf::MouseEvent(qf::MouseEvent::CLICK, true, 0, 0, 0, 0)); }
};

TEST_F(TestConsoleTest, AnErrorLineIsRedAndTheLinesAroundItStayBlack) {
  start();
  TestHarness console;
  console.createConsole(stage, {});
  console.log("loading");
  console.log("could not load game", 2);
  console.log("back on the picker");
  EXPECT_EQ(console.logText(), "[Sandbox Start]\nloading\ncould not load game\nback on the picker");
  const qf::TextField& field = console.logField();
  const std::string& text = field.text();
  // Offsets are taken in the field's own text, which can hold fewer lines than logText. Here
  // "loading" follows the 16 characters of "[Sandbox Start]\n", so its range is 16 to 23.
  auto colourOf = [&](const std::string& part) {
    int at = int(text.find(part));
    return field.getTextFormat(at, at + int(part.size())).color;
  };
  EXPECT_EQ(colourOf("loading"), 0x000000u);
  EXPECT_EQ(colourOf("could not load game"), TestHarness::ERROR_COLOUR);
  EXPECT_EQ(colourOf("back on the picker"), 0x000000u);
  EXPECT_TRUE(logged("error", "could not load game")) << "the lines still reach the trace";
  EXPECT_TRUE(logged("log", "loading"));
  EXPECT_FALSE(console.window()) << "not asked for: nothing shows";
  EXPECT_FALSE(stage.getChildByName("testConsole"));
}

TEST_F(TestConsoleTest, OnlyTheLatestLinesShowWhenTheLogOutgrowsItsField) {
  start();
  TestHarness console;
  console.createConsole(stage, {});
  for (int i = 0; i < 100; ++i) console.log("line " + std::to_string(i));
  EXPECT_EQ(console.logField().text().find("line 55\n"), std::string::npos);
  EXPECT_NE(console.logField().text().find("line 56\n"), std::string::npos);
  EXPECT_TRUE(console.logField().text().ends_with("\nline 99"));
  EXPECT_NE(console.logText().find("\nline 0\n"), std::string::npos) << "the log keeps every line";
}

TEST_F(TestConsoleTest, AskedForTheConsoleShowsItsButtonsInOneRowAfterOneGapEach) {
  for (std::string how : {"setting", "option"}) {
    SCOPED_TRACE(how);
    // Each pass asks in one way alone, to show that either is enough.
    start(how == "setting" ? setting("con", "true") : "");
    TestHarness::requested = how == "option";
    int first = 0, second = 0;
    TestHarness console;
    console.createConsole(stage, {counting("Simulate Back Button", first), counting("Two", second)});
    ASSERT_TRUE(console.window());
    EXPECT_EQ(console.window()->parent(), &stage);
    const auto& buttons = console.buttons()->buttons();
    ASSERT_EQ(buttons.size(), 2u);
    auto status = console.window()->findByName("status");
    ASSERT_TRUE(status);
    EXPECT_EQ(std::dynamic_pointer_cast<qf::TextField>(status)->text(), "Ready");
    EXPECT_DOUBLE_EQ(buttons[0]->x, 4);
    EXPECT_DOUBLE_EQ(buttons[0]->y, status->height() + 4);
    // Positions count from the panel: after a first button 100 wide, the second starts at 4 + 100
    // + 4 = 108.
    EXPECT_DOUBLE_EQ(buttons[1]->x, 4 + buttons[0]->width() + 4);
    EXPECT_EQ(buttons[0]->parent()->y, 580) << "the panel sits under the log";
    tapObject(*buttons[1]);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(buttons[0]->command()->getLabel(), "Simulate Back Button");
    stage.removeChild(console.window().get());
    TestHarness::requested = false;
    reset();
  }
}

TEST_F(TestConsoleTest, TheControllersConsoleSimulatesTheBackKeyAndTakesItsLog) {
  start(setting("spl", "false") + setting("con", "true"));
  const TestHarness* console = controller->harness();
  ASSERT_TRUE(console && console->window());
  const auto& buttons = console->buttons()->buttons();
  Heard labels;
  for (const auto& b : buttons) labels.push_back(b->command()->getLabel());
  EXPECT_EQ(labels, (Heard{"Simulate Back Button", "Test Ad", "Test Award"}));
  host("game_full.qfm");
  EXPECT_NE(console->logText().find("\nLoad game..."), std::string::npos) << "the wrapper's log goes to the console";
  tap("btn_moregames");
  // Asserted because a page that never opened would also pass the closed check below.
  ASSERT_TRUE(controller->isShowingMoreGames());
  tapObject(*buttons[0]);
  EXPECT_FALSE(controller->isShowingMoreGames()) << "as the device's back key, the open page closes";
  EXPECT_NE(console->logText().find("\nSimulating Device Back Button."), std::string::npos);
  // Earlier calls are dropped so that the two overlay checks can only come from the two taps.
  fake->calls.clear();
  tapObject(*buttons[1]);
  tapObject(*buttons[2]);
  EXPECT_EQ(heard("overlays"), (Heard{"overlays.checkOverlaysWithGameLocation(message)",
                                      "overlays.checkOverlaysWithGameLocation(message)"}))
      << "each shows its desktop test message";
  // rfind limited to position 0 is a prefix test; a missing value becomes "" and fails it. The
  // text left here is the award's, from the last tap.
  EXPECT_EQ(GameConfig::get("testingMessage").value_or("").rfind("Achievement granted with id:\nconsole", 0), 0u);
}

TEST_F(TestConsoleTest, OutsideTestingStoresThereIsNoConsole) {
  // The setting that shows the window elsewhere is on, so the store context alone keeps the
  // console away.
  start(setting("con", "true"), AppContext::amazonContext(servers));
  EXPECT_FALSE(controller->harness());
  EXPECT_FALSE(stage.getChildByName("testConsole"));
}

} // namespace

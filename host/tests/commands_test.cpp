// Commands and the adapter that binds an artist-made object's tap to one.
#include "host/controllers/commands.hpp"
#include "host/controllers/stage_button_adapter.hpp"

#include "qf/input_events.hpp"

#include <gtest/gtest.h>

using namespace host;

namespace {

void tap(qf::DisplayObject& target) { target.dispatchEvent(qf::MouseEvent(qf::MouseEvent::CLICK, true, 0, 0, 0, 0)); }

// The label is copied into the command but the list is held by reference, so `ran` must outlive
// the command.
std::shared_ptr<InlineCommand> noting(std::vector<std::string>& ran, const std::string& label) {
  return std::make_shared<InlineCommand>(label, [&ran, label](const qf::List&) { ran.push_back(label); });
}

TEST(CommandsTest, AnInlineCommandPassesItsArgumentsOnEveryRun) {
  for (const qf::List& args : {qf::List{}, qf::List{"text"}, qf::List{1, true, "two"}}) {
    std::vector<qf::List> calls;
    InlineCommand command("Label", [&](const qf::List& a) { calls.push_back(a); }, args);
    // Run twice, so that a command which used up or changed its stored arguments on the first run
    // would fail.
    command.execute();
    command.execute();
    EXPECT_EQ(calls, (std::vector<qf::List>{args, args}));
    EXPECT_EQ(command.getLabel(), "Label");
  }
}

TEST(CommandsTest, AnObjectIsBoundOnceAndItsTapGoesNoFurther) {
  std::vector<std::string> ran;
  auto outer = qf::make<qf::Sprite>();
  auto inner = qf::make<qf::Sprite>();
  outer->addChild(inner);
  StageButtonAdapter first(inner, noting(ran, "inner"));
  // The object is already bound, so this adapter ends with neither a button nor a command, and a
  // tap runs the first command alone.
  StageButtonAdapter second(inner, noting(ran, "again"));
  StageButtonAdapter parent(outer, noting(ran, "outer"));
  EXPECT_TRUE(first.button());
  EXPECT_FALSE(second.button());
  EXPECT_FALSE(second.command());
  // The outer sprite is the parent and has a command of its own. Its label missing from the list
  // shows that the tap stopped at the inner one.
  tap(*inner);
  EXPECT_EQ(ran, std::vector<std::string>{"inner"});
  tap(*outer);
  EXPECT_EQ(ran, (std::vector<std::string>{"inner", "outer"}));
}

TEST(CommandsTest, AnObjectThatAlreadyTakesTapsIsNotBound) {
  std::vector<std::string> ran;
  auto button = qf::make<qf::Sprite>();
  // The listener has to be there before the adapter is made, because the adapter decides at
  // construction whether to bind.
  button->on(qf::MouseEvent::CLICK, [&](qf::Event&) { ran.push_back("own"); });
  StageButtonAdapter adapter(button, noting(ran, "command"));
  EXPECT_FALSE(adapter.button());
  tap(*button);
  EXPECT_EQ(ran, std::vector<std::string>{"own"});
}

} // namespace

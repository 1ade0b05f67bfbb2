// Splitting action strings, dispatching them to handlers in order, and the
// road of a name nobody handles.
#include "services/actions/action_manager.hpp"

#include "qf/log.hpp"

#include <gtest/gtest.h>

using services::ActionManager;

namespace {

// The handlers made here all write to the one list `calls`, which therefore shows the order across
// different actions as well as within one.
class ActionManagerTest : public ::testing::Test {
protected:
  // A handler that notes "<tag>(<args joined by |>)".
  ActionManager::Handler noting(std::string tag) {
    // The tag is copied into the handler, while `this` is borrowed: the handler must not run after
    // the fixture is gone.
    return [this, tag](const ActionManager::Arguments& args) {
      std::string line = tag + "(";
      // The bar stands only between arguments, so an empty last one still shows: "a" and "" give
      // "a|". A single empty argument looks the same as none.
      for (std::size_t i = 0; i < args.size(); ++i) line += (i ? "|" : "") + args[i];
      calls.push_back(line + ")");
    };
  }
  ActionManager actions;
  std::vector<std::string> calls;
  qf::trace::Capture trace;
};

TEST_F(ActionManagerTest, SplitsActionsAtSemicolonsAndArgumentsAtCommasWithoutTrimming) {
  actions.registerAction("showMenu", noting("showMenu"));
  actions.registerAction("setVar", noting("setVar"));
  actions.registerAction("closeOverlay", noting("close"));
  actions.registerAction(" spaced ", noting("spaced"));
  struct Case {
    std::string call;
    std::vector<std::string> calls;
  };
  // "setVar,," has two empty arguments after its name, hence "(|)". "SHOWMENU" and the empty
  // pieces around ";;" match no registered name, and with no default handler set they leave no
  // note, while the pieces after them still run.
  const std::vector<Case> cases{
      {"showMenu,102;setVar,notifyHiddenObject,false", {"showMenu(102)", "setVar(notifyHiddenObject|false)"}},
      {"closeOverlay,notifyDynamic", {"close(notifyDynamic)"}},
      {"setVar, name,1", {"setVar( name|1)"}},
      {"setVar,a,", {"setVar(a|)"}},
      {"setVar,,", {"setVar(|)"}},
      {"showMenu", {"showMenu()"}},
      {" spaced ,x", {"spaced(x)"}},
      {"SHOWMENU,1;showMenu,2", {"showMenu(2)"}},
      {"showMenu,1;;showMenu,2;", {"showMenu(1)", "showMenu(2)"}},
  };
  for (const Case& c : cases) {
    // The handlers stay registered from case to case, so only the notes have to be emptied.
    calls.clear();
    actions.doAction(c.call);
    EXPECT_EQ(calls, c.calls) << c.call;
  }
}

TEST_F(ActionManagerTest, EveryHandlerOfAnActionRunsBeforeTheNextActionOnceForEachRegistration) {
  // The same handler is registered twice on purpose: registrations are appended without looking
  // for duplicates, so "a2" runs two times.
  ActionManager::Handler twice = noting("a2");
  actions.registerAction("a", noting("a1"));
  actions.registerAction("a", twice);
  actions.registerAction("b", noting("b"));
  actions.registerAction("a", twice);
  actions.doAction("a,x;b");
  EXPECT_EQ(calls, (std::vector<std::string>{"a1(x)", "a2(x)", "a2(x)", "b()"}));
}

TEST_F(ActionManagerTest, UnhandledNamesAreTracedAndReachTheDefaultHandlersWithTheWholeAction) {
  actions.registerAction("known", noting("known"));
  actions.doAction("missing,1,2;known");
  EXPECT_EQ(calls, std::vector<std::string>{"known()"}) << "the pieces after an unhandled one still run";
  EXPECT_EQ(trace.texts("overlay"), (std::vector<std::string>{"Unhandled action: missing", "action known"}));

  // Both records start afresh, so that what follows shows only the calls made with a default
  // handler in place.
  trace.clear();
  calls.clear();
  actions.registerAction(ActionManager::DEFAULT, noting("default"));
  // The semicolon at the end leaves an empty piece with an empty name. It goes to the default
  // handler as one empty argument, noted as "default()".
  actions.doAction("known;");
  // Even an empty call string is one piece, so it reaches the default handler too.
  actions.doAction("");
  actions.doAction("missing,1,2");
  EXPECT_EQ(calls, (std::vector<std::string>{"known()", "default()", "default()", "default(missing,1,2)"}));
  EXPECT_EQ(trace.texts("overlay"),
            (std::vector<std::string>{"action known", "Unhandled action: ", "Passing to the default handler:",
                                      "Unhandled action: ", "Passing to the default handler:",
                                      "Unhandled action: missing", "Passing to the default handler:"}));
}

TEST_F(ActionManagerTest, ARegistrantThatComesLaterHandlesWhatWentUnhandledBefore) {
  // The name runs up to the first comma, so this is one long name with the argument "102", not two
  // actions.
  actions.doAction("showMenunotifyDynamic,102");
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(trace.contains("overlay", "Unhandled action: showMenunotifyDynamic"));
  actions.registerAction("showMenunotifyDynamic", noting("menu"));
  actions.doAction("showMenunotifyDynamic,102");
  EXPECT_EQ(calls, std::vector<std::string>{"menu(102)"});
}

TEST_F(ActionManagerTest, AFallbackAnswersOnlyUntilTheActionGetsAHandlerOfItsOwn) {
  actions.registerFallback("showQuickLaunchSettings", noting("fallback"));
  actions.doAction("showQuickLaunchSettings");
  // The fallback has just answered, yet isHandled looks only at real handlers.
  EXPECT_FALSE(actions.isHandled("showQuickLaunchSettings"));
  // From here on the handler is found first and the fallback, though still registered, is no
  // longer asked.
  actions.registerAction("showQuickLaunchSettings", noting("launcher"));
  actions.doAction("showQuickLaunchSettings");
  EXPECT_EQ(calls, (std::vector<std::string>{"fallback()", "launcher()"}));
  EXPECT_FALSE(trace.contains("overlay", "Unhandled action: showQuickLaunchSettings"));
}

TEST_F(ActionManagerTest, AHandlerMayDispatchAndRegisterDuringADispatch) {
  actions.registerAction("outer", [this](const ActionManager::Arguments&) {
    calls.push_back("outer");
    // The list for "outer" was copied before this handler started, so "late" is not run in this
    // pass.
    actions.registerAction("outer", noting("late"));
    // The inner dispatch runs to its end before this handler returns, which puts "inner(1)" ahead
    // of the "inner,2" still waiting in the outer string.
    actions.doAction("inner,1");
  });
  actions.registerAction("inner", noting("inner"));
  actions.doAction("outer;inner,2");
  EXPECT_EQ(calls, (std::vector<std::string>{"outer", "inner(1)", "inner(2)"}))
      << "a handler registered during a dispatch joins from the next one";
}

// Both managers have a handler for "a", and a call to one must not reach the other's.
TEST_F(ActionManagerTest, TwoBusesKeepTheirOwnHandlers) {
  ActionManager other;
  actions.registerAction("a", noting("mine"));
  other.registerAction("a", noting("other's"));
  actions.doAction("a,1");
  EXPECT_EQ(calls, std::vector<std::string>{"mine(1)"});
  EXPECT_FALSE(other.isHandled("b"));
}

} // namespace

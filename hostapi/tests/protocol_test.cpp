// The handshake, readiness, host messages and the class as the host sees it.
#include "api_test.hpp"

#include <optional>

namespace {

// Raised by operations that send a message while there is an instance but no host callback yet.
const char* const NOT_READY = "API not ready; wait for QFGameEvent.CONTAINER_READY.";
// Raised when there is no instance, both before create and after __dispose. It takes precedence
// over NOT_READY: log() without an instance gives this text although the host is not ready either.
const char* const NOT_INITIALIZED = "QFGameAPI Not initialized; call create(Stage,gameId).";

using Strings = std::vector<std::string>;

// The game calls gameReady first, so the handshake completes inside the host's __containerReady.
// Listeners for CONTAINER_READY run there, before "qfGameReady" goes out, and can already read the
// statics and call the host.
TEST_F(EDITION(ApiTest), GameFirstHandshakeRunsReadyListenersInsideContainerReady) {
  auto game = QFGameAPI::create(nullptr, GAME_ID);
  // A snapshot taken inside the listener. Reading the statics after hostReady() returned would not
  // show whether they were already set when the listener ran.
  struct Seen {
    std::optional<std::string> platform;
    std::string playerName;
    bool hostReachable;
    std::vector<bool> flags;
  };
  // Stays empty until the listener has run, which lets the test tell "not called yet" after
  // gameReady() from "called" after hostReady().
  std::optional<Seen> seen;
  game->addEventListener(QFGameEvent::CONTAINER_READY, [&](qf::Event&) {
    seen = Seen{QFGameAPI::platform, QFGameAPI::playerName, QFGameAPI::usingGameServices(), {}};
#if QF_HOSTAPI_V2
    seen->flags = {QFGameAPI::config->showQuitButtons, QFGameAPI::config->showMoreGamesButtons,
                   QFGameAPI::config->showLeaderboardButtons};
#endif
    journal.push_back("event ready");
  });
  game->addEventListener(QFGameEvent::SETTING_PLATFORM, journalListener());
  QFGameAPI::gameReady();
  EXPECT_FALSE(seen);

  // Must be in place before hostReady(), because the listener queries usingGameServices during
  // that call. Without an answer the member would be missing and hostReachable would be false.
  host->answers["usingGameServices"] = true;
  hostWritesStatics(/*quit=*/false, /*moreGames=*/true, /*leaderboard=*/true);
  hostReady();
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->platform, "desktop");
  EXPECT_EQ(seen->playerName, "Guest");
  EXPECT_TRUE(seen->hostReachable);
  EXPECT_EQ(seen->flags, (V2 ? std::vector<bool>{false, true, true} : std::vector<bool>{}));

  // Sent after the handshake, so it becomes an event. The test below sends the same message before
  // the game is ready and sees it dropped.
  notify("qfSetPlatform");
  EXPECT_EQ(journal, (Strings{"event ready", "message qfGameReady", "event qfwSetPlatform"}));
  EXPECT_EQ(messages, (std::vector<Message>{{"qfGameReady", GAME_ID, {}}}));
  EXPECT_TRUE(game->isContainerReady());
}

// The opposite order: the host is ready first, so nothing is announced until gameReady(), and the
// ready event and "qfGameReady" then both happen inside that call.
TEST_F(EDITION(ApiTest), HostFirstHandshakeCompletesInsideGameReady) {
  auto game = QFGameAPI::create(nullptr, GAME_ID);
  game->addEventListener(QFGameEvent::CONTAINER_READY, journalListener());
  game->addEventListener(QFGameEvent::SETTING_PLATFORM, journalListener());
  hostWritesStatics();
  hostReady();
  // The game is not ready, so this message is written to the debug log and dropped. It is not
  // queued: the journal after gameReady() holds no "event qfwSetPlatform".
  notify("qfSetPlatform");
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(debugLines(), (Strings{"on container message:qfSetPlatform/1", "container msg ignored, game not ready."}));
  EXPECT_EQ(QFGameAPI::platform, "desktop");

  QFGameAPI::gameReady();
  QFGameAPI::gameReady(); // a second call does nothing
  EXPECT_EQ(journal, (Strings{"event qfwContainerReady", "message qfGameReady"}));
  // Still one message after two calls of gameReady(). Repeating the call must not announce the
  // game twice.
  EXPECT_EQ(messages, (std::vector<Message>{{"qfGameReady", GAME_ID, {}}}));
}

// The host wrote its values before create, so what create resets is lost to the game. The edition
// with config puts its own placeholder in platform, while the early one keeps the host's
// "desktop". The flags stay false because the config object did not exist when the host wrote.
TEST_F(EDITION(ApiTest), CreateAfterTheHostsLoadLeavesFlagsFalseAndKeepsEditionsPlatform) {
  hostWritesStatics(); // no config object to write on yet
  hostReady();
  auto game = QFGameAPI::create(nullptr, GAME_ID);
  EXPECT_EQ(QFGameAPI::platform, V2 ? "willBeSetAfterAPIReadyEvent" : "desktop");
#if QF_HOSTAPI_V2
  EXPECT_FALSE(QFGameAPI::config->showQuitButtons || QFGameAPI::config->showMoreGamesButtons ||
               QFGameAPI::config->showLeaderboardButtons);
#endif
  game->addEventListener(QFGameEvent::CONTAINER_READY, journalListener());
  QFGameAPI::gameReady();
  EXPECT_EQ(journal, (Strings{"event qfwContainerReady", "message qfGameReady"}));
}

// Disposal ends the instance but not the state kept on the class. The ready flags and playerName
// carry over to a second instance, while gamedata and config are created anew.
TEST_F(EDITION(ApiTest), ClassStateOutlivesTheInstance) {
  auto first = readyGame();
  // Holding the old object, like `first` above, keeps its address in use. Otherwise the new one
  // could be placed at the same address and the inequality check below could fail by chance.
  auto firstGamedata = QFGameAPI::gamedata;
  dispose();
  EXPECT_EQ(errorOf([] { QFGameAPI::getInstance(); }), NOT_INITIALIZED);

  // A later create in the same class: fresh gamedata and config, but both
  // ready flags stay set, so gameReady returns at once and the ready event
  // waits for the host's next __containerReady.
  auto second = QFGameAPI::create(nullptr, "com.example.second");
  EXPECT_NE(second, first);
  EXPECT_NE(QFGameAPI::gamedata, firstGamedata);
#if QF_HOSTAPI_V2
  EXPECT_FALSE(QFGameAPI::config->showQuitButtons); // the host wrote true on the old one
#endif
  EXPECT_EQ(QFGameAPI::playerName, "Guest");
  second->addEventListener(QFGameEvent::CONTAINER_READY, journalListener());
  QFGameAPI::gameReady();
  EXPECT_TRUE(journal.empty());

  // A further __containerReady replaces the callback and announces again.
  std::vector<std::string> toNewCallback;
  // Only the type and the game id are recorded. The id shows that the announcement comes from the
  // second instance, and `messages` staying empty shows that the replaced callback hears nothing.
  cls->call("__containerReady", {qf::Function([&](const qf::List& a) {
              toNewCallback.push_back(a.at(0).text() + " " + a.at(1).text());
              return qf::Value();
            })});
  EXPECT_EQ(journal, (Strings{"event qfwContainerReady"}));
  EXPECT_EQ(toNewCallback, (Strings{"qfGameReady com.example.second"}));
  EXPECT_TRUE(messages.empty());
}

// Follows the class through its states in order: no instance, instance only, game ready, both
// ready, disposed. Each step relies on the state left by the one before it, so the order of the
// blocks matters.
TEST_F(EDITION(ApiTest), ReadinessErrors) {
  using Step = std::function<void()>;
  // Every class-wide operation needs an instance.
  for (const Step& step : std::vector<Step>{
           [] { QFGameAPI::getInstance(); },
           [] { QFGameAPI::gameReady(); },
           [] { QFGameAPI::log("x"); },
           [] { QFGameAPI::addEventListener(QFGameEvent::GAME_PAUSING, qf::EventListener([](qf::Event&) {})); },
           [] { QFGameAPI::isPackageInstalled("com.x"); },
           [] { QFGameAPI::hideRewardsOverlay(); },
       })
    EXPECT_EQ(errorOf(step), NOT_INITIALIZED);
  EXPECT_TRUE(debugLines().empty()); // isPackageInstalled raised before its debug line
  // An instance can only come from create. Constructing one directly raises an error of its own
  // and leaves no instance behind, since create succeeds right after it.
  EXPECT_EQ(errorOf([] { QFGameAPI direct(nullptr, "x"); }),
            "Initialize QFGameAPI with QFGameAPI.create(Stage,gameId).");

  // The handles taken here are compared after the failed second create. They prove that it raises
  // before replacing the instance, its game id, gamedata or config.
  auto game = QFGameAPI::create(nullptr, GAME_ID);
  auto gamedata = QFGameAPI::gamedata;
#if QF_HOSTAPI_V2
  auto config = QFGameAPI::config;
#endif
  EXPECT_EQ(errorOf([] { QFGameAPI::create(nullptr, "other"); }), "QFGameAPI Already Initialized.");
  EXPECT_EQ(QFGameAPI::getInstance(), game);
  EXPECT_EQ(QFGameAPI::getInstance()->gameId(), GAME_ID);
  EXPECT_EQ(QFGameAPI::gamedata, gamedata);
#if QF_HOSTAPI_V2
  EXPECT_EQ(QFGameAPI::config, config);
#endif

  // Game messages need the host; game ready alone is not enough.
  for (const Step& step : std::vector<Step>{[] { QFGameAPI::log("x"); }, [] { QFGameAPI::requestQuit(); }})
    EXPECT_EQ(errorOf(step), NOT_READY);
  // gameReady sets only the game's side. submitStat with a valid type still raises, because the
  // host has not yet handed over the callback that messages go through.
  QFGameAPI::gameReady();
  EXPECT_EQ(errorOf([&] { game->submitStat("score", 1); }), NOT_READY);
  hostReady();
  ASSERT_EQ(messages.size(), 1u); // only qfGameReady: nothing earlier was kept
  EXPECT_EQ(messages[0].type, "qfGameReady");

  // With the game flag set but no instance, the host's entry points raise.
  dispose();
  EXPECT_EQ(errorOf([&] { hostReady(); }), NOT_INITIALIZED);
  EXPECT_EQ(errorOf([&] { notify("qfwGamePausing"); }), NOT_INITIALIZED);
  // errorOf gives an empty text when nothing was raised. "rewardVideoComplete" maps to no event,
  // so it is dropped without needing the instance that "qfwGamePausing" needs one line above.
  EXPECT_EQ(errorOf([&] { notify("rewardVideoComplete"); }), "");
}

// Checks the full translation from host messages to events: eight names become events and eleven
// are dropped. Both kinds write a debug line and neither sends anything back to the host.
TEST_F(EDITION(ApiTest), HostMessagesBecomeEventsOrAreDropped) {
  auto game = readyGame();
  // Each pair is the host's message and the event type it produces. Only "qfSetPlatform" changes
  // its name, to "qfwSetPlatform"; the others pass through unchanged.
  const std::vector<std::pair<std::string, std::string>> mapped = {
      {"qfSetPlatform", "qfwSetPlatform"},
      {"qfwGamePausing", "qfwGamePausing"},
      {"qfwGameResumed", "qfwGameResumed"},
      {"qfwMoreGamesShowing", "qfwMoreGamesShowing"},
      {"qfwMoreGamesDismissed", "qfwMoreGamesDismissed"},
      {"qfwGameQuitting", "qfwGameQuitting"},
      {"qfUserPressedBackButton", "qfUserPressedBackButton"},
      {"qfProfileChanged", "qfProfileChanged"},
  };
  // The list includes names that look valid but must not work from the host's side.
  // "qfwSetPlatform" and "qfwContainerReady" are event types rather than host messages, and
  // "qfGameReady" and "qfRequestPauseGame" go from the game to the host. The score results are
  // dropped although event constants exist for them.
  const Strings dropped = {"rewardVideoComplete",   "rewardVideoFail",      "rewardVideoDismissed",
                           "interstitialDismissed", "interstitialFailed",   "qfScoreSubmitSuccess",
                           "qfScoreSubmitFailed",   "qfwSetPlatform",       "qfwContainerReady",
                           "qfGameReady",           "qfRequestPauseGame"};
  // Listens to every event type, including those no host message should produce. A dropped message
  // that wrongly became an event would otherwise pass unnoticed.
  for (const char* type :
       {QFGameEvent::CONTAINER_READY, QFGameEvent::GAME_PAUSING, QFGameEvent::GAME_RESUMED, QFGameEvent::GAME_QUITTING,
        QFGameEvent::MORE_GAMES_SHOWING, QFGameEvent::MORE_GAMES_DISMISSED, QFGameEvent::SETTING_PLATFORM,
        QFGameEvent::USER_PRESSED_BACK_BUTTON, QFGameEvent::PROFILE_CHANGED, QFGameEvent::SCORE_SUBMIT_SUCCESS,
        QFGameEvent::SCORE_SUBMIT_FAILED})
    game->addEventListener(type, [this](qf::Event& e) {
      // The dispatcher hands over a qf::Event, so the cast shows that host messages arrive as the
      // API's own event class. The ASSERT leaves the listener before a null pointer is used.
      auto* event = e.as<QFGameEvent>();
      ASSERT_NE(event, nullptr);
      EXPECT_FALSE(event->bubbles() || event->cancelable());
      journal.push_back(e.type());
    });

  for (const auto& [message, event] : mapped) {
    // Cleared for each message, so the comparison shows that one message gives exactly one event,
    // with nothing carried over from the previous pair.
    journal.clear();
    notify(message);
    EXPECT_EQ(journal, Strings{event}) << message;
  }
  journal.clear();
  for (const auto& message : dropped) notify(message);
  EXPECT_TRUE(journal.empty());

  Strings expectedLines;
  for (const auto& [message, event] : mapped) expectedLines.push_back("on container message:" + message + "/1");
  for (const auto& message : dropped) expectedLines.push_back("on container message:" + message + "/1");
  // Nineteen lines in the order sent, mapped messages first. A dropped message is logged just like
  // a mapped one, so the debug log alone does not show whether an event followed.
  EXPECT_EQ(debugLines(), expectedLines);
  EXPECT_TRUE(messages.empty());
}

// The host replies from inside the callback that delivers the request. The event is therefore
// dispatched before requestPause() returns, and a game must expect its pause listener to run
// within its own call.
TEST_F(EDITION(ApiTest), HostAnswersArriveBeforeTheRequestReturns) {
  auto game = readyGame();
  // Runs after the message has been put in the journal, which is why "message qfRequestPauseGame"
  // comes before "event qfwGamePausing" in the expected order.
  onMessage = [this](const Message& m) {
    if (m.type == "qfRequestPauseGame") notify("qfwGamePausing");
    if (m.type == "qfRequestShowMoreGames") notify("qfwMoreGamesShowing");
  };
  game->addEventListener(QFGameEvent::GAME_PAUSING, journalListener());
  game->addEventListener(QFGameEvent::MORE_GAMES_SHOWING, journalListener());
  QFGameAPI::requestPause();
  journal.push_back("returned");
  QFGameAPI::showMoreGames();
  journal.push_back("returned");
  EXPECT_EQ(journal, (Strings{"message qfRequestPauseGame", "event qfwGamePausing", "returned",
                              "message qfRequestShowMoreGames", "event qfwMoreGamesShowing", "returned"}));
  EXPECT_EQ(debugLines().front(), "**dispatch internal:qfRequestPauseGame");
}

// What the host finds on the class: the edition's members, their values at
// class load, and which writes it accepts.
TEST_F(EDITION(ApiTest), TheClassAsTheHostSeesIt) {
  for (const char* member : {"platform", "playerName", "wrapperAPI", "gameHandlesBackButton", "__containerReady",
                             "__onContainerMessage", "__dispose"})
    EXPECT_TRUE(cls->has(member)) << member;
  // The early edition has no such member at all, yet reading it gives null rather than an error.
  // The host can tell the editions apart with has(), but not by a null value before create.
  EXPECT_EQ(cls->has("config"), V2);
  // VERSION is public to the game's code but not exposed by name, and writing it is refused in the
  // table below.
  EXPECT_FALSE(cls->has("VERSION"));
  EXPECT_FALSE(cls->has("_instance"));

  // Values at class load, before any create. The early edition starts with a placeholder text,
  // while the other starts with null and gets its placeholder from create.
  EXPECT_EQ(cls->get("platform"), V2 ? qf::Value() : qf::Value("WillBeSetAfterApiReadyEvent"));
  EXPECT_EQ(cls->get("playerName"), qf::Value("NotSet"));
  EXPECT_EQ(cls->get("gameHandlesBackButton"), qf::Value(false));
  EXPECT_TRUE(cls->get("wrapperAPI").isNull());
  EXPECT_TRUE(cls->get("config").isNull()); // before create, and always in the early edition

  struct Write {
    const char* member;
    qf::Value value;
    bool accepted;
  };
  // The rows run in order on the same class, so later ones overwrite earlier ones. platform takes
  // a text or null, playerName only a text and gameHandlesBackButton only a boolean, while
  // wrapperAPI takes anything. config cannot be replaced, and the button flags belong to the
  // config object rather than to the class.
  for (const auto& w : std::vector<Write>{{"platform", "android", true},
                                          {"platform", nullptr, true},
                                          {"platform", 3, false},
                                          {"playerName", "Guest", true},
                                          {"playerName", true, false},
                                          {"gameHandlesBackButton", true, true},
                                          {"gameHandlesBackButton", "yes", false},
                                          {"wrapperAPI", "anything", true},
                                          {"config", qf::Object{}, false},
                                          {"VERSION", "9", false},
                                          {"showQuitButtons", true, false}})
    EXPECT_EQ(cls->set(w.member, w.value), w.accepted) << w.member << " := " << w.value.debugString();
  // The second row set platform to null and the refused 3 left it so. In the same way "Guest"
  // survives the refused true: a rejected write changes nothing.
  EXPECT_EQ(QFGameAPI::platform, std::nullopt);
  EXPECT_EQ(QFGameAPI::playerName, "Guest");
  EXPECT_TRUE(QFGameAPI::gameHandlesBackButton);
  // The exposed member and the C++ static are one and the same variable, so a write from either
  // side is seen by the other. The host's accepted true was checked on the line above.
  QFGameAPI::gameHandlesBackButton = false; // the game's own write is what the host reads
  EXPECT_EQ(cls->get("gameHandlesBackButton"), qf::Value(false));

  QFGameAPI::create(nullptr, GAME_ID);
  // Fetched only after create, because the config object does not exist earlier. In the early
  // edition it stays null even now.
  auto flags = config();
  EXPECT_EQ(flags != nullptr, V2);
#if QF_HOSTAPI_V2
  // The flags follow the same strict rule as the class: the number 1 is not taken as true, and an
  // unknown name is refused rather than added. The refused writes leave the earlier true in place.
  EXPECT_TRUE(flags->set("showLeaderboardButtons", true));
  EXPECT_FALSE(flags->set("showLeaderboardButtons", 1));
  EXPECT_FALSE(flags->set("showAllButtons", true));
  EXPECT_TRUE(QFGameAPI::config->showLeaderboardButtons);
  EXPECT_EQ(flags->get("showQuitButtons"), qf::Value(false));
  EXPECT_TRUE(flags->has("showMoreGamesButtons"));
#endif
}

// Members an edition lacks are not there to call at all.
template <class A> constexpr bool hasClasswideLeaderboard = requires { A::showLeaderboard(std::string()); };
// In a template, an expression that does not compile inside `requires` yields false instead of an
// error. One source can thus test for members that exist in only one of the editions.
template <class A> constexpr bool hasConfig = requires { A::config; };
template <class A> constexpr bool hasInsights = requires { A::insights; };
template <class A> constexpr bool hasGameStates = requires { A::GAMESTATE_GAME_END; };
template <class A> constexpr bool reportsGameState = requires(A& a) { a.reportGameState(std::string()); };
template <class A> constexpr bool readsConfigVariables = requires { A::getConfigVariable(std::string()); };
// Asks through an object, so it accepts an instance member as well as a static one.
// hasClasswideLeaderboard names the member through the class with no object, which a non-static
// member cannot satisfy.
template <class A> constexpr bool showsLeaderboard = requires(A& a) { a.showLeaderboard(std::string()); };

// The member checks are static_asserts, so a member added to or missing from an edition stops the
// build before any test runs. The constants are compared as text because the values themselves are
// what the other side receives.
TEST(EDITION(Editions), MemberSetsAndConstants) {
  static_assert(hasClasswideLeaderboard<QFGameAPI> == bool(QF_HOSTAPI_CLASSWIDE_LEADERBOARD));
  static_assert(showsLeaderboard<api::QFGameAPIInstance>);
  static_assert(hasConfig<QFGameAPI> == V2 && hasInsights<QFGameAPI> == V2 && hasGameStates<QFGameAPI> == V2);
  static_assert(reportsGameState<api::QFGameAPIInstance> == V2 && readsConfigVariables<QFGameAPI> == V2);
  EXPECT_STREQ(QFGameAPI::VERSION, V2 ? "0.2" : "0.1.3");
  EXPECT_STREQ(QFGameAPI::STAT_TYPE_MIN, "min");
  EXPECT_STREQ(QFGameAPI::STAT_TYPE_MAX, "max");
  EXPECT_STREQ(QFGameAPI::STAT_TYPE_REPLACE, "replace");
#if QF_HOSTAPI_V2
  EXPECT_EQ((Strings{QFGameAPI::GAMESTATE_MAIN_MENU, QFGameAPI::GAMESTATE_LEVEL_SELECT, QFGameAPI::GAMESTATE_PLAYING,
                     QFGameAPI::GAMESTATE_LEVEL_END, QFGameAPI::GAMESTATE_GAME_END}),
            (Strings{"main_menu", "level_select", "playing", "level_end", "game_end"}));
#endif
}

// The event is built bubbling and not cancelable, so the two flags differ and a copy that swapped
// them would be caught. The phase is 0 because the copy has not been dispatched.
TEST(EDITION(Editions), EventCopiesAndText) {
  QFGameEvent event(QFGameEvent::GAME_QUITTING, true, false);
  auto copy = event.clone();
  EXPECT_EQ(copy->type(), "qfwGameQuitting");
  EXPECT_TRUE(copy->bubbles());
  EXPECT_FALSE(copy->cancelable());
  EXPECT_EQ(copy->toString(), "[QFGameEvent type=\"qfwGameQuitting\" bubbles=true cancelable=false eventPhase=0]");
  EXPECT_EQ(copy->platform, std::nullopt);
  // Pins the text behind each event constant. Renaming one breaks code that listens by the literal
  // name, and the prefix is not uniform: some types begin with "qfw" and others with plain "qf".
  EXPECT_EQ((Strings{QFGameEvent::CONTAINER_READY, QFGameEvent::GAME_PAUSING, QFGameEvent::GAME_RESUMED,
                     QFGameEvent::GAME_QUITTING, QFGameEvent::MORE_GAMES_SHOWING, QFGameEvent::MORE_GAMES_DISMISSED,
                     QFGameEvent::SETTING_PLATFORM, QFGameEvent::USER_PRESSED_BACK_BUTTON, QFGameEvent::PROFILE_CHANGED,
                     QFGameEvent::SCORE_SUBMIT_SUCCESS, QFGameEvent::SCORE_SUBMIT_FAILED}),
            (Strings{"qfwContainerReady", "qfwGamePausing", "qfwGameResumed", "qfwGameQuitting", "qfwMoreGamesShowing",
                     "qfwMoreGamesDismissed", "qfwSetPlatform", "qfUserPressedBackButton", "qfProfileChanged",
                     "qfScoreSubmitSuccess", "qfScoreSubmitFailed"}));
}

} // namespace

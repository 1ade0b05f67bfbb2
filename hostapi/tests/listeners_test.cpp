// The records of listeners added through the API, and what __dispose does
// with them, also when the game quits from inside a listener.
#include "api_test.hpp"

namespace {

using Access = api::QFGameAPITestAccess;
using Strings = std::vector<std::string>;

qf::EventListener noop() {
  return qf::EventListener([](qf::Event&) {});
}

TEST_F(EDITION(ApiTest), EveryAddLeavesARecordAndRemoveForgetsThemAll) {
  auto game = readyGame();
  auto twice = noop(), other = noop();
  game->addEventListener(QFGameEvent::GAME_PAUSING, twice);
  game->addEventListener(QFGameEvent::GAME_PAUSING, twice);
  EXPECT_EQ(Access::records(*game), 2u);
  EXPECT_EQ(game->listenerCount(), 1u); // the dispatcher keeps one registration

  game->addEventListener(QFGameEvent::GAME_PAUSING, other);
  game->addEventListener(QFGameEvent::GAME_PAUSING, twice);
  game->addEventListener(QFGameEvent::GAME_PAUSING, twice, /*useCapture=*/true);
  game->removeEventListener(QFGameEvent::GAME_PAUSING, twice);
  EXPECT_EQ(Access::records(*game), 2u); // `other` and the capture registration
  EXPECT_EQ(game->listenerCount(), 2u);
  EXPECT_TRUE(game->hasEventListener(QFGameEvent::GAME_PAUSING));
}

TEST_F(EDITION(ApiTest), DisposeRemovesWhatWasAddedThroughTheApiOnly) {
  auto game = readyGame();
  qf::EventDispatcher& dispatcher = *game; // registrations here are the game's own business
  auto own = noop(), superRemoved = noop(), forgotten = noop(), duplicate = noop();

  QFGameAPI::addEventListener(QFGameEvent::GAME_PAUSING, noop());
  game->addEventListener(QFGameEvent::GAME_RESUMED, noop(), /*useCapture=*/true, /*priority=*/5);
  game->on(QFGameEvent::GAME_QUITTING, [](qf::Event&) {});
  game->addEventListener(QFGameEvent::PROFILE_CHANGED, duplicate);
  game->addEventListener(QFGameEvent::PROFILE_CHANGED, duplicate);
  dispatcher.addEventListener(QFGameEvent::MORE_GAMES_SHOWING, own);

  // removeSuperListener keeps the record, so a later registration of the
  // same listener outside the API is still removed at disposal...
  game->addEventListener(QFGameEvent::GAME_PAUSING, superRemoved);
  game->removeSuperListener(QFGameEvent::GAME_PAUSING, superRemoved);
  dispatcher.addEventListener(QFGameEvent::GAME_PAUSING, superRemoved);
  // ...while removeEventListener forgets it.
  game->addEventListener(QFGameEvent::GAME_RESUMED, forgotten);
  game->removeEventListener(QFGameEvent::GAME_RESUMED, forgotten);
  dispatcher.addEventListener(QFGameEvent::GAME_RESUMED, forgotten);
  EXPECT_EQ(game->listenerCount(), 7u);

  dispose();
  EXPECT_EQ(Access::records(*game), 0u);
  EXPECT_EQ(game->listenerCount(), 2u);
  EXPECT_TRUE(game->hasEventListener(QFGameEvent::MORE_GAMES_SHOWING));
  EXPECT_TRUE(game->hasEventListener(QFGameEvent::GAME_RESUMED)); // `forgotten`
  EXPECT_FALSE(game->hasEventListener(QFGameEvent::GAME_PAUSING));
  EXPECT_EQ(errorOf([] { QFGameAPI::getInstance(); }), "QFGameAPI Not initialized; call create(Stage,gameId).");
  dispose(); // without an instance: nothing
}

// The host answers a quit request by sending "qfwGameQuitting" and calling
// __dispose, inside the request, which itself runs inside a listener on the
// instance. The game holds no reference of its own.
TEST_F(EDITION(ApiTest), QuittingFromInsideAListener) {
  std::weak_ptr<QFGameAPI> instance = readyGame();
  onMessage = [this](const Message& m) {
    if (m.type != "qfRequestQuitGame") return;
    notify("qfwGameQuitting");
    dispose();
  };
  QFGameAPI::addEventListener(QFGameEvent::USER_PRESSED_BACK_BUTTON, [this](qf::Event&) {
    journal.push_back("back");
    QFGameAPI::requestQuit();
    journal.push_back("quit returned");
  });
  QFGameAPI::addEventListener(QFGameEvent::GAME_QUITTING, journalListener());
  QFGameAPI::addEventListener(QFGameEvent::USER_PRESSED_BACK_BUTTON, journalListener());

  notify("qfUserPressedBackButton");
  EXPECT_EQ(journal, (Strings{"back", "message qfRequestQuitGame", "event qfwGameQuitting", "quit returned"}));
  EXPECT_TRUE(instance.expired());
}

TEST_F(EDITION(ApiTest), QuittingFromTheReadyListenerStillAnnouncesTheGame) {
  auto game = QFGameAPI::create(nullptr, GAME_ID);
  onMessage = [this](const Message& m) {
    if (m.type == "qfRequestQuitGame") dispose();
  };
  game->addEventListener(QFGameEvent::CONTAINER_READY, [](qf::Event&) { QFGameAPI::requestQuit(); });
  std::weak_ptr<QFGameAPI> weak = game;
  game.reset();
  QFGameAPI::gameReady();
  hostWritesStatics();
  hostReady();
  EXPECT_EQ(journal, (Strings{"message qfRequestQuitGame", "message qfGameReady"}));
  EXPECT_EQ(messages.back().gameId, GAME_ID);
  EXPECT_TRUE(weak.expired());
}

} // namespace

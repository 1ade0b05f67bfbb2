// The class-wide side: create, the handshake entry points the host calls,
// host messages and unloading.
#include "class_state.hpp"

#include "qf/log.hpp"

#include <utility>

namespace QF_HOSTAPI_NS {

using detail::classState;

// These references name the fields of classState itself, so a value the host writes through
// ApiClass is at once what the game reads, and the reverse. There is no second copy to keep in
// step.
std::optional<std::string>& QFGameAPI::platform = classState.platform;
std::string& QFGameAPI::playerName = classState.playerName;
qf::Value& QFGameAPI::wrapperAPI = classState.wrapperAPI;
bool& QFGameAPI::gameHandlesBackButton = classState.gameHandlesBackButton;
#if QF_HOSTAPI_V2
std::shared_ptr<ConfigAPI>& QFGameAPI::config = classState.config;
std::shared_ptr<InsightsAPI>& QFGameAPI::insights = classState.insights;
#endif
std::shared_ptr<CoinsAPI>& QFGameAPI::coins = classState.coins;
std::shared_ptr<GamedataAPI>& QFGameAPI::gamedata = classState.gamedata;

// std::make_shared needs a constructor it can reach, so the isCreating flag takes the place of
// access control: construction outside create throws.
QFGameAPI::QFGameAPI(qf::Stage* stage, std::string gameId) : QFGameAPIInstance(stage, std::move(gameId)) {
  if (!classState.isCreating) throw QFGameAPIError("Initialize QFGameAPI with QFGameAPI.create(Stage,gameId).");
#if QF_HOSTAPI_V2
  // This overwrites a platform written before create, so the host's value has to be set afterwards
  // to last.
  platform = "willBeSetAfterAPIReadyEvent";
#endif
}

// One instance may exist at a time; after disposeClass has cleared it, create works again. Each
// creation also makes new gamedata and config objects, so a config pointer held from before no
// longer affects the current flags.
std::shared_ptr<QFGameAPI> QFGameAPI::create(qf::Stage* stage, const std::string& gameId) {
  if (classState.instance) throw QFGameAPIError("QFGameAPI Already Initialized.");
  classState.isCreating = true;
  auto made = std::make_shared<QFGameAPI>(stage, gameId);
  classState.isCreating = false;
  classState.instance = made;
  classState.gamedata = std::make_shared<GamedataAPI>();
#if QF_HOSTAPI_V2
  classState.config = std::make_shared<ConfigAPI>();
#endif
  return made;
}

std::shared_ptr<QFGameAPI> QFGameAPI::getInstance() {
  if (!classState.instance) throw QFGameAPIError("QFGameAPI Not initialized; call create(Stage,gameId).");
  return classState.instance;
}

bool QFGameAPI::isPackageInstalled(const std::string& packageId) {
  auto instance = getInstance();
  qf::log::debug("[QFGameAPI] Checking if package is installed: " + packageId);
  // The qualified name picks the instance operation of the base class; unqualified, the call would
  // resolve to this function and recurse.
  return instance->QFGameAPIInstance::isPackageInstalled(packageId);
}

void QFGameAPI::containerReady(const qf::Function& callback) {
  // The callback is stored before the flag is raised, because announceReady sends its message
  // through it. Whichever of containerReady and gameReady comes second makes the announcement.
  classState.containerCallback = callback;
  classState.isContainerReady = true;
  if (classState.isGameReady) getInstance()->announceReady();
}

namespace {

// Host messages and the events they become; every other type is dropped.
const char* eventFor(const std::string& message) {
  // The table translates by content, first match wins. Only the platform message changes its text:
  // "qfSetPlatform" becomes the event "qfwSetPlatform", while the others keep theirs.
  static constexpr std::pair<const char*, const char*> MAPPED[] = {
      {detail::CMD_SET_PLATFORM, QFGameEvent::SETTING_PLATFORM},
      {detail::CONTAINER_GAME_PAUSING, QFGameEvent::GAME_PAUSING},
      {detail::CONTAINER_GAME_RESUMED, QFGameEvent::GAME_RESUMED},
      {detail::CONTAINER_MORE_GAMES_SHOWING, QFGameEvent::MORE_GAMES_SHOWING},
      {detail::CONTAINER_MORE_GAMES_DISMISSED, QFGameEvent::MORE_GAMES_DISMISSED},
      {detail::CONTAINER_GAME_QUITTING, QFGameEvent::GAME_QUITTING},
      {detail::CONTAINER_BACK_BUTTON_PRESSED, QFGameEvent::USER_PRESSED_BACK_BUTTON},
      {detail::CONTAINER_PROFILE_CHANGED, QFGameEvent::PROFILE_CHANGED},
  };
  for (const auto& [type, event] : MAPPED)
    if (message == type) return event;
  return nullptr;
}

} // namespace

// The arguments are only counted for the log; the event carries just its type. A message that
// arrives before gameReady is dropped, not queued for later.
void QFGameAPI::onContainerMessage(const std::string& type, const qf::List& args) {
  qf::log::debug("on container message:" + type + "/" + std::to_string(args.size()));
  if (!classState.isGameReady) {
    qf::log::debug("container msg ignored, game not ready.");
    return;
  }
  const char* event = eventFor(type);
  if (!event) return;
  // The temporary shared pointer from getInstance lives until the dispatch returns, so a listener
  // that disposes the class does not destroy the instance under its own feet.
  getInstance()->dispatchEvent(QFGameEvent(event));
}

void QFGameAPI::disposeClass() {
  // Held until the end: a listener being removed may be the one running now.
  std::shared_ptr<QFGameAPI> instance = classState.instance;
  if (!instance) return;
  // Listeners go first, while the class still holds the instance; a second call finds no instance
  // and returns early.
  instance->dispose();
  classState.instance = nullptr;
}

} // namespace QF_HOSTAPI_NS

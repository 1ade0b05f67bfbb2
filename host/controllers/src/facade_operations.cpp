// Every operation that games may call by name, each in one entry: its name,
// how it reads its arguments and what it does. The wrapper's lifecycle
// operations (loadGame, shutdownGame, ...) are not among them.
#include "facade_operations.hpp"

#include "host/controllers/app_controller.hpp"
#include "host/core/game_config.hpp"
#include "host/controllers/host_facade.hpp"
#include "host/core/host_services.hpp"
#include "host/core/store_addresses.hpp"
#include "services/bridges/wenx.hpp"

#include <algorithm>
#include <cmath>

namespace host {
namespace {

// The answer of operations that have nothing to report. In "return work(), NONE" the comma runs
// the void call first and then yields this value, so the lambda still returns a qf::Value as
// FacadeOperation needs.
const qf::Value NONE;

// An absent text becomes an empty Value, so a game can tell a config variable that is not set from
// one set to empty text.
qf::Value orNull(const std::optional<std::string>& text) { return text ? qf::Value(*text) : qf::Value(); }

// The statistics client reports through its own callbacks; the game's
// functions hear the reply object.
services::IGameDataAPI::Handler toGame(const qf::Function& callback) {
  // An invalid function gives an empty Handler rather than one that would call it. A valid
  // function is copied into the handler, because the reply may come after the game's call has
  // returned.
  if (!callback.valid()) return {};
  return services::IGameDataAPI::Handler([callback](const qf::Value& reply) { callback({reply}); });
}

// The reward manager decides what each rewarded-video call does; without one
// nothing happens and the answer is false.
ads::IRewardAdManager* rewards(HostFacade& f, const CallArgs& call) {
  // The method name is traced even if there is no manager. The returned pointer is borrowed from
  // the services and may be null, so callers test it and use it at once.
  f.debug("GameWrapper:" + std::string(call.method()));
  return f.services().rewardAdManager.get();
}

// Shared by getDeviceId and the coins login, so both report the same id, with "Unknown" in place
// of an empty one.
std::string deviceId() {
  std::string id = services::WENX::getWENX();
  return id.empty() ? "Unknown" : id;
}

void displayScoreboard(HostFacade& f, const std::string& scoreboardId) {
  f.debugAndLog("DisplayScoreboard: " + scoreboardId);
  // A true answer means the message has taken the place of the real call, so the game service must
  // not be reached as well.
  if (f.standInOnDesktop("Display Leaderboard with id:\n" + scoreboardId +
                         "\n\nThe actual leaderboard system used will vary by environment."))
    return;
  if (auto& games = f.services().gameServicesAPI) games->displayScoreboard(scoreboardId);
}

void submitScore(HostFacade& f, const std::string& scoreboardId, double score, const std::string& extra) {
  std::string points = qf::formatNumber(score);
  const std::string hint = "If you want to display a leaderboard you must call displayScoreboard";
  f.log("Submitting score of:" + points + "\n with leaderboard id:\n" + scoreboardId + "\n" + hint, 0);
  f.debug("Submitting score of:" + points + "\n with leaderboard id:" + scoreboardId + hint);
  if (f.standInOnDesktop("Submitting score of:" + points + "\n with leaderboard id:" + scoreboardId + "\n\n " + hint))
    return;
  if (auto& games = f.services().gameServicesAPI) games->submitScore(scoreboardId, score, extra);
}

void coinsInit(HostFacade& f, const std::string& appId, int gameId) {
  // A copy of the shared pointer, not a reference, so the service stays alive through the calls
  // below.
  auto coins = f.services().coins;
  if (!coins) return;
  coins->getCurrencySchemas();
  coins->loginFromDevice(deviceId(), gameId);
  // Every successful login grants the install; the reply plays no part.
  std::weak_ptr<services::ICoinsAPI> weak = coins;
  // The service stores this callback, so capturing a shared pointer to it would make a cycle that
  // keeps it alive for good. The weak pointer avoids that, and if the service is gone the callback
  // does nothing. appId is copied because the caller's string may be gone by then.
  coins->setOnAuth([weak, appId](const qf::Value&) {
    if (auto c = weak.lock()) c->grantAppInstall(appId);
  });
}

void scheduleLocalNotification(HostFacade& f, double time, const std::string& title, const std::string& message) {
  // The mediation takes whole seconds, so the fraction is cut off, not rounded: 90.7 becomes 90.
  // The local service below still gets 90.7.
  int delaySeconds = int(std::trunc(time));
  // The mediation has precedence, and the return in this branch keeps the same notification from
  // being scheduled twice.
  if (auto& mediation = f.services().murvane) {
    f.debug("Local notification through the mediation: " + title + " in " +
                         std::to_string(delaySeconds) + " s");
    mediation->enableLocalNotificationWithDelay(title, message, delaySeconds);
    return;
  }
  auto& notifications = f.services().notifications;
  // Without a service, or on a device that does not support local notifications, the request is
  // dropped and the game is not told.
  if (!notifications || !notifications->localNotificationsSupported()) return;
  f.debug("Local notification: " + title + " in " + qf::formatNumber(time) + " s");
  notifications->scheduleLocalNotification({100, time, title, message, "", {}});
}

// The name is a view, so it must point at text that lives as long as the table; the string
// literals below do.
struct Entry {
  std::string_view name;
  FacadeOperation run;
};

// Names and argument positions are the contract with the games, so changing either breaks callers.
// The lambdas capture nothing and get the facade and arguments on each call, which lets the table
// be constexpr. Order matters only for duplicates: the lookup takes the first match, and a later
// entry of the same name would never run.
constexpr Entry OPERATIONS[] = {
    {"reportGameState", [](HostFacade& f, const CallArgs& a) { return f.reportGameState(a.text(0)), NONE; }},
    {"showAdvertisement",
     [](HostFacade& f, const CallArgs& a) { return f.showAdvertisement(a.text(0), a.text(1)), NONE; }},
    {"chartBoostShowInterstitial",
     [](HostFacade& f, const CallArgs& a) { return f.showAdvertisement(a.text(0), ""), NONE; }},
    {"usingGameServices",
     [](HostFacade& f, const CallArgs&) { return qf::Value(f.services().gameServicesAPI != nullptr); }},
    {"getGameServicesName",
     [](HostFacade& f, const CallArgs&) {
       auto& games = f.services().gameServicesAPI;
       // "none" goes together with usingGameServices answering false, as both test the same
       // pointer.
       return qf::Value(games ? games->getName() : "none");
     }},
    {"displayScoreboard", [](HostFacade& f, const CallArgs& a) { return displayScoreboard(f, a.text(0)), NONE; }},
    {"hideScoreboard",
     [](HostFacade& f, const CallArgs&) {
       if (auto& games = f.services().gameServicesAPI) games->hideScoreboard();
       return NONE;
     }},
    {"submitScore",
     [](HostFacade& f, const CallArgs& a) { return submitScore(f, a.text(0), a.number(1), a.text(2)), NONE; }},
    {"showAchievements",
     [](HostFacade& f, const CallArgs&) {
       if (auto& games = f.services().gameServicesAPI) games->displayAchievements();
       return NONE;
     }},
    {"grantAchievement", [](HostFacade& f, const CallArgs& a) { return f.grantAchievement(a.text(0)), NONE; }},
    {"hasAchievement",
     [](HostFacade& f, const CallArgs& a) {
       auto& games = f.services().gameServicesAPI;
       // The && turns the pointer test into a plain bool, so a missing service answers false and
       // is not dereferenced.
       return qf::Value(games && games->hasAchievement(a.text(0)));
     }},
    {"isPackageInstalled", [](HostFacade& f, const CallArgs& a) { return qf::Value(f.isPackageInstalled(a.text(0))); }},
    {"addFakePackageId", [](HostFacade& f, const CallArgs& a) { return f.addFakePackageId(a.text(0)), NONE; }},
    {"getFilePath",
     [](HostFacade& f, const CallArgs& a) {
       auto& files = f.services().fileStorage;
       // Without file storage the path comes back unchanged: "levels/a.dat" stays "levels/a.dat".
       return qf::Value(files ? files->getFilePath(a.text(0)) : a.text(0));
     }},
    {"getConfigVariable", [](HostFacade& f, const CallArgs& a) { return orNull(f.gameConfig().get(a.text(0))); }},
    {"getDeviceId", [](HostFacade&, const CallArgs&) { return qf::Value(deviceId()); }},
    {"coinsInit", [](HostFacade& f, const CallArgs& a) { return coinsInit(f, a.text(0), a.integer(1)), NONE; }},
    {"coinsGetLoggedIn",
     [](HostFacade& f, const CallArgs&) {
       auto& coins = f.services().coins;
       return qf::Value(coins && coins->loggedIn());
     }},
    {"coinsGetUsername",
     [](HostFacade& f, const CallArgs&) {
       auto& coins = f.services().coins;
       // The name is asked for only after a login; a missing service and a player who is not
       // logged in both give "Guest".
       return qf::Value(coins && coins->loggedIn() ? coins->username() : "Guest");
     }},
    {"coinsGrant",
     [](HostFacade& f, const CallArgs& a) {
       // Arguments 4 and 5 are the game's own functions, handed on as they are. Without the coins
       // service neither is called, so a game must not wait for one of them. coinsSpend follows
       // the same layout.
       if (auto& coins = f.services().coins)
         coins->grantCurrency(a.text(0), a.integer(1), a.text(2), a.text(3), a.function(4), a.function(5));
       return NONE;
     }},
    {"coinsSpend",
     [](HostFacade& f, const CallArgs& a) {
       if (auto& coins = f.services().coins)
         coins->spendCurrency(a.text(0), a.integer(1), a.text(2), a.text(3), a.function(4), a.function(5));
       return NONE;
     }},
    {"gamedataSubscribeEmail",
     [](HostFacade& f, const CallArgs& a) {
       // Unlike the coins calls, both functions go through toGame, since this client expects its
       // own Handler type. Without the client neither is called.
       if (auto& stats = f.services().gameData)
         stats->subscribe(a.text(0), a.text(1), toGame(a.function(2)), toGame(a.function(3)));
       return NONE;
     }},
    {"gamedataLogStat",
     [](HostFacade& f, const CallArgs& a) {
       if (auto& stats = f.services().gameData)
         stats->logStat(a.integer(0), a.text(1), toGame(a.function(2)), toGame(a.function(3)));
       return NONE;
     }},
    {"requestRewardedVideo",
     [](HostFacade& f, const CallArgs& a) {
       // rewards must be called even where its result may be null, because it also writes the
       // trace line; the test then skips the request.
       if (auto* manager = rewards(f, a)) manager->requestRewardedVideo();
       return NONE;
     }},
    {"requestRewardedVideoFiltered",
     [](HostFacade& f, const CallArgs& a) {
       if (auto* manager = rewards(f, a))
         manager->requestRewardedVideoFiltered(a.text(0), a.optionalText(1));
       return NONE;
     }},
    {"isRewardedVideoAvailable",
     [](HostFacade& f, const CallArgs& a) {
       auto* manager = rewards(f, a);
       // The four texts are read with "replace" as their fallback, and the manager gets them in
       // the game's order. No manager means false, so the game sees no video on offer.
       return qf::Value(manager && manager->isRewardedVideoAvailable(a.text(0, "replace"), a.text(1, "replace"),
                                                                     a.text(2, "replace"), a.text(3, "replace")));
     }},
    {"isRewardedVideoAvailableFiltered",
     [](HostFacade& f, const CallArgs& a) {
       auto* manager = rewards(f, a);
       return qf::Value(manager && manager->isRewardedVideoAvailableFiltered(a.text(0), a.optionalText(1)));
     }},
    {"supplyRewardUI",
     [](HostFacade& f, const CallArgs& a) {
       if (auto* manager = rewards(f, a)) manager->supplyRewardUI(a.function(0));
       return NONE;
     }},
    {"customOptIn",
     [](HostFacade& f, const CallArgs& a) {
       if (auto* manager = rewards(f, a)) manager->customOptIn(a.flag(0));
       return NONE;
     }},
    {"customOptInFiltered",
     [](HostFacade& f, const CallArgs& a) {
       if (auto* manager = rewards(f, a)) manager->customOptInFiltered(a.flag(0), a.optionalText(1));
       return NONE;
     }},
    {"changeMediabrixZone",
     [](HostFacade& f, const CallArgs& a) {
       // The flag sits fourth, between texts, so the positions must be kept when this call
       // changes.
       if (auto* manager = rewards(f, a))
         manager->changeMediabrixZone(a.text(0), a.text(1), a.text(2), a.flag(3), a.text(4));
       return NONE;
     }},
    {"listenForCurrencyEvent",
     [](HostFacade& f, const CallArgs& a) {
       if (auto* manager = rewards(f, a)) manager->listenForCurrencyEvent(a.function(0));
       return NONE;
     }},
    {"showCurrencyOffer",
     [](HostFacade& f, const CallArgs& a) {
       if (auto* manager = rewards(f, a)) manager->showCurrencyOffer();
       return NONE;
     }},
    {"shareImage",
     [](HostFacade& f, const CallArgs& a) {
       f.debug("GameWrapper: Sharing Image");
       // The trace above is written whether or not a sharing service exists; without one the image
       // goes nowhere and the game gets no sign of it.
       if (auto& sharing = f.services().sharing) sharing->shareImage(a.bitmap(0), a.text(1), a.text(2));
       return NONE;
     }},
    {"shareText",
     [](HostFacade& f, const CallArgs& a) {
       f.debug("GameWrapper: Sharing Text");
       if (auto& sharing = f.services().sharing) sharing->shareText(a.text(0), a.text(1));
       return NONE;
     }},
    {"scheduleLocalNotification",
     [](HostFacade& f, const CallArgs& a) {
       // The time is read as a number, not an integer, so that the fraction reaches the local
       // service; the helper cuts it for the mediation.
       return scheduleLocalNotification(f, a.number(0), a.text(1), a.text(2)), NONE;
     }},
    {"logEvent",
     [](HostFacade& f, const CallArgs& a) {
       f.debug("GameWrapper::logEvent:: " + a.text(0));
       // The parameters are passed on as the raw value, without conversion to text.
       if (auto& tracking = f.services().tracking) tracking->trackCustomEventWithParams(a.text(0), a.value(1));
       return NONE;
     }},
    // The more-games page on the maker's alternate base address.
    {"showMorePocketChangeGames",
     [](HostFacade& f, const CallArgs&) {
       // showMoreGames ignores its first argument, so it is left empty. The call goes straight to
       // the controller, not through the signaller, and its rule of one open page applies here
       // too.
       f.controller().showMoreGames("", std::string(addresses::ALTERNATE_MORE_GAMES_SERVER));
       return NONE;
     }},
    // Accepted and without effect.
    {"initChartBoost",
     [](HostFacade&, const CallArgs& a) {
       (void)a.text(0), (void)a.text(1);
       // The texts are read as in a working entry and then dropped. The entry has to stay, or
       // findOperation would answer null to games that still call this name.
       return NONE;
     }},
    {"chartBoostShowMoreApps", [](HostFacade&, const CallArgs&) { return NONE; }},
    {"initPocketChange",
     [](HostFacade&, const CallArgs& a) {
       (void)a.text(0);
       return NONE;
     }},
    {"showRewardScreen", [](HostFacade&, const CallArgs&) { return NONE; }},
    {"showShopScreen", [](HostFacade&, const CallArgs&) { return NONE; }},
};

} // namespace

// The scan is linear and the match exact, including case: "logEvent" is found, "logevent" gives
// null. Callers must test for null before calling the result. The table is static, so a returned
// operation stays usable after name is gone.
FacadeOperation findOperation(std::string_view name) {
  auto it = std::find_if(std::begin(OPERATIONS), std::end(OPERATIONS), [&](const Entry& e) { return e.name == name; });
  return it == std::end(OPERATIONS) ? nullptr : it->run;
}

} // namespace host

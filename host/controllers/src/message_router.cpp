// The game's messages: the host's own handling of each, by name, then the
// hand-over to the controller.
#include "host/controllers/message_router.hpp"

#include "host/controllers/game_session.hpp"
#include "host/controllers/game_wrapper.hpp"
#include "host/controllers/host_facade.hpp"
#include "host/controllers/signaller.hpp"
#include "host/core/host_services.hpp"

#include "qf/log.hpp"

#include <algorithm>
#include <string_view>

namespace host {
namespace {

// Borrows the caller's id and arguments, so it is valid only while the handler runs; a handler
// that keeps anything must copy it.
struct Message {
  const std::string& gameId;
  const qf::List& args;
  // A missing argument reads as an empty string: with one argument sent, text(0) is its text and
  // text(3) is "".
  std::string text(std::size_t i) const { return i < args.size() ? args[i].toString() : ""; }
  // Whole numbers, cut toward zero; a missing one counts as 0.
  int integer(std::size_t i) const { return i < args.size() ? args[i].toInt() : 0; }
};

using Parts = MessageRouter::Collaborators;
using Handler = void (*)(const Parts&, const Message&);
// Handlers are plain function pointers, so the lambdas in the table cannot capture anything; what
// they need must come through the parts or the message.
struct Route {
  std::string_view type;
  Handler handle;
};

void logFromApi(const Parts& p, const std::string& text) {
  p.debug("Log From API:" + text);
  p.log("API log:" + text, 0);
}

// Every message the host handles itself. The frame-rate and quality requests
// have no effect by design; "qfRequestShowMoreGames" is the controller's.
constexpr Route ROUTES[] = {
    {GameWrapper::CUSTOM_COMMAND,
     [](const Parts& p, const Message& m) {
       // Logged before it is compared, so an unknown command still leaves a line and does nothing
       // else.
       std::string command = m.text(0);
       p.log("API log:Custom Command:" + command, 0);
       p.debug("Log From API:Custom Command:" + command);
       // No rate prompt exists on this platform, so "incrementRateBox" counts nothing.
       if (command == "show3rdpartyad") p.facade.showAdvertisement("gameEndScreen");
     }},
    {GameWrapper::CMD_LOG, [](const Parts& p, const Message& m) { logFromApi(p, m.text(0)); }},
    {GameWrapper::CMD_CHANGE_PROFILE, [](const Parts& p, const Message&) { p.log("onChangeProfile function", 0); }},
    {GameWrapper::CMD_SHOW_LEADERBOARD,
     [](const Parts& p, const Message& m) {
       p.log("Show leaderboard command received for stat: " + m.text(0), 0);
       // Without a game service the request ends with the log line above.
       if (auto& games = p.services.gameServicesAPI) games->displayScoreboard(m.text(0));
     }},
    {GameWrapper::CMD_OPEN_APP_PURCHASE_PAGE,
     [](const Parts& p, const Message& m) {
       p.log(m.text(0), 0);
       p.facade.onOpenAppPurchasePage(m.text(0));
     }},
    {GameWrapper::CMD_SHOW_AD, [](const Parts& p, const Message& m) { p.facade.showInGameAd(m.integer(0), m.integer(1)); }},
    {GameWrapper::CMD_REMOVE_AD, [](const Parts& p, const Message&) { p.facade.shutdownInGameAd(); }},
    {GameWrapper::CMD_SHOW_NEXT_AD, [](const Parts& p, const Message&) { p.facade.showNextInGameAd(); }},
    {GameWrapper::CMD_RECEIVE_STAT,
     [](const Parts& p, const Message& m) {
       // Only a log line comes of this. The value at index 1 is cut to a whole number, so 12.9
       // shows as 12, and the type is read from index 3.
       p.log("Stat Received, Name:" + m.text(0) + " value:" + std::to_string(m.integer(1)) + " statType:" + m.text(3),
             0);
     }},
    {GameWrapper::CMD_PAUSE_GAME,
     [](const Parts& p, const Message&) {
       // The game is told first, then the reward ads are paused if there is a manager for them.
       // Resuming keeps the same order.
       p.session.notifyGame(GameWrapper::CONTAINER_GAME_PAUSING);
       if (auto& rewards = p.services.rewardAdManager) rewards->pause();
     }},
    {GameWrapper::CMD_RESUME_GAME,
     [](const Parts& p, const Message&) {
       p.session.notifyGame(GameWrapper::CONTAINER_GAME_RESUMED);
       if (auto& rewards = p.services.rewardAdManager) rewards->resume();
     }},
    {GameWrapper::CMD_GAME_READY,
     [](const Parts& p, const Message& m) {
       // The session hears of it before the statistics do. The id is the one sent with the
       // message, not one of its arguments.
       p.session.gameReady();
       if (auto& stats = p.services.gameData) stats->comboGameLoaded(m.gameId);
     }},
    {GameWrapper::CMD_QUIT_GAME,
     [](const Parts& p, const Message&) {
       // Closes the statistics only; the quit itself still reaches the signaller once this handler
       // returns.
       if (auto& stats = p.services.gameData) stats->unloadComboGame();
       p.log("Game Quit.", 0);
     }},
};

} // namespace

void MessageRouter::onGameApiEvent(const std::string& type, const std::string& gameId, const qf::List& args) {
  qf::trace::write("game>host", type + " " + gameId + " " + qf::Value(args).debugString());
  // The match is exact and case-sensitive, and the first one wins, so a second entry for the same
  // type would never run.
  auto route = std::find_if(std::begin(ROUTES), std::end(ROUTES), [&](const Route& r) { return r.type == type; });
  // Runs to its end before the signaller is told, so the host's own effects are already in place
  // by then. A handler that throws keeps the message from the signaller.
  if (route != std::end(ROUTES)) route->handle(parts_, Message{gameId, args});
  // Reached for types with no route too, which is how "qfRequestShowMoreGames" gets past the
  // table. Only the type goes on; the id and arguments stop here.
  parts_.signaller.dispatch(type);
}

} // namespace host

// The game's messages: the host's own handling of each, by name, then the
// hand-over to the controller.
#include "host/controllers/message_router.hpp"

#include "host/controllers/game_wrapper.hpp"
#include "host/core/host_services.hpp"
#include "host/core/qf_game_wrapper.hpp"

#include "qf/log.hpp"

#include <algorithm>
#include <string_view>

namespace host {
namespace {

struct Message {
  const std::string& gameId;
  const qf::List& args;
  std::string text(std::size_t i) const { return i < args.size() ? args[i].toString() : ""; }
  // Whole numbers, cut toward zero; a missing one counts as 0.
  int integer(std::size_t i) const { return i < args.size() ? args[i].toInt() : 0; }
};

using Handler = void (*)(GameWrapper&, const Message&);
struct Route {
  std::string_view type;
  Handler handle;
};

void logFromApi(GameWrapper& w, const std::string& text) {
  QFGameWrapper::debug("Log From API:" + text);
  w.log("API log:" + text, 0);
}

// Every message the host handles itself. The frame-rate and quality requests
// have no effect by design; "qfRequestShowMoreGames" is the controller's.
constexpr Route ROUTES[] = {
    {GameWrapper::CUSTOM_COMMAND,
     [](GameWrapper& w, const Message& m) {
       std::string command = m.text(0);
       w.log("API log:Custom Command:" + command, 0);
       QFGameWrapper::debug("Log From API:Custom Command:" + command);
       // No rate prompt exists on this platform, so "incrementRateBox" counts nothing.
       if (command == "show3rdpartyad") w.facade().showAdvertisement("gameEndScreen");
     }},
    {GameWrapper::CMD_LOG, [](GameWrapper& w, const Message& m) { logFromApi(w, m.text(0)); }},
    {GameWrapper::CMD_CHANGE_PROFILE, [](GameWrapper& w, const Message&) { w.log("onChangeProfile function", 0); }},
    {GameWrapper::CMD_SHOW_LEADERBOARD,
     [](GameWrapper& w, const Message& m) {
       w.log("Show leaderboard command received for stat: " + m.text(0), 0);
       if (auto& games = w.services().gameServicesAPI) games->displayScoreboard(m.text(0));
     }},
    {GameWrapper::CMD_OPEN_APP_PURCHASE_PAGE,
     [](GameWrapper& w, const Message& m) {
       w.log(m.text(0), 0);
       w.facade().onOpenAppPurchasePage(m.text(0));
     }},
    {GameWrapper::CMD_SHOW_AD, [](GameWrapper& w, const Message& m) { w.facade().showInGameAd(m.integer(0), m.integer(1)); }},
    {GameWrapper::CMD_REMOVE_AD, [](GameWrapper& w, const Message&) { w.facade().shutdownInGameAd(); }},
    {GameWrapper::CMD_SHOW_NEXT_AD, [](GameWrapper& w, const Message&) { w.facade().showNextInGameAd(); }},
    {GameWrapper::CMD_RECEIVE_STAT,
     [](GameWrapper& w, const Message& m) {
       w.log("Stat Received, Name:" + m.text(0) + " value:" + std::to_string(m.integer(1)) + " statType:" + m.text(3),
             0);
     }},
    {GameWrapper::CMD_PAUSE_GAME,
     [](GameWrapper& w, const Message&) {
       w.notifyGame(GameWrapper::CONTAINER_GAME_PAUSING);
       if (auto& rewards = w.services().rewardAdManager) rewards->pause();
     }},
    {GameWrapper::CMD_RESUME_GAME,
     [](GameWrapper& w, const Message&) {
       w.notifyGame(GameWrapper::CONTAINER_GAME_RESUMED);
       if (auto& rewards = w.services().rewardAdManager) rewards->resume();
     }},
    {GameWrapper::CMD_GAME_READY,
     [](GameWrapper& w, const Message& m) {
       w.session().gameReady();
       if (auto& stats = w.services().gameData) stats->comboGameLoaded(m.gameId);
     }},
    {GameWrapper::CMD_QUIT_GAME,
     [](GameWrapper& w, const Message&) {
       if (auto& stats = w.services().gameData) stats->unloadComboGame();
       w.log("Game Quit.", 0);
     }},
};

} // namespace

void MessageRouter::onGameApiEvent(const std::string& type, const std::string& gameId, const qf::List& args) {
  qf::trace::write("game>host", type + " " + gameId + " " + qf::Value(args).debugString());
  auto route = std::find_if(std::begin(ROUTES), std::end(ROUTES), [&](const Route& r) { return r.type == type; });
  if (route != std::end(ROUTES)) route->handle(wrapper_, Message{gameId, args});
  wrapper_.signaller.dispatch(type);
}

} // namespace host

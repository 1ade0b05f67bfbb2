/*
 * Turns statistics and newsletter subscriptions into calls to the game-data server. Both pass the
 * init check and then share one sender, which puts the current game, device and context in front
 * of the call's own fields. In picker builds, loading and unloading an included game switch the
 * game id that later calls carry, and the loop's clock measures the time between.
 */
#include "services/gamedata/qf_game_data_api.hpp"

#include "services/apicall/api_call.hpp"
#include "services/port/host_port.hpp"
#include "services/port/server_addresses.hpp"

#include "qf/log.hpp"
#include "qf/loop.hpp"

#include <stdexcept>

namespace services {

void QFGameDataAPI::init(const std::string& game, const std::string& device, const std::string& platform,
                         bool combo) {
  gameId = game;
  deviceId = device;
  context = platform;
  comboGame = combo;
  // Kept apart from gameId, which a picker game replaces, so that unloading can put it back.
  mainGameId_ = game;
  initialised_ = true;
}

void QFGameDataAPI::requireInit() const {
  if (!initialised_) throw std::logic_error("GameData API not initialized");
}

void QFGameDataAPI::send(const std::string& call, const std::string& key, const std::string& value,
                         const std::string& optionalKey, const std::string& optionalValue, Handler onSuccess,
                         Handler onError) {
  APIFields fields{{"game_id", gameId}, {"device", deviceId}, {"context", context}, {key, value}};
  // An empty optional value leaves out the key as well.
  if (!optionalValue.empty()) fields.emplace_back(optionalKey, optionalValue);
  APICall::send(port_, servers_.base(MakerServer::GameData), call, fields)
      ->onSuccess(std::move(onSuccess))
      .onError(std::move(onError));
}

void QFGameDataAPI::logStat(int stat, const std::string& data, Handler onSuccess, Handler onError) {
  requireInit();
  // Comes after the init check, so a refused statistic leaves no trace line.
  qf::trace::write("stat", data.empty() ? std::to_string(stat) : std::to_string(stat) + " " + data);
  send("logStat", "stat", std::to_string(stat), "data", data, std::move(onSuccess), std::move(onError));
}

void QFGameDataAPI::subscribe(const std::string& email, const std::string& name, Handler onSuccess,
                              Handler onError) {
  requireInit();
  send("subscribe", "email", email, "name", name, std::move(onSuccess), std::move(onError));
}

void QFGameDataAPI::comboGameLoaded(const std::string& loaded) {
  if (!comboGame) return;
  if (comboLoaded_)
    port_.textDebug("[QFGameDataAPI] Bad game switch, no unload called for previous combo game.");
  // Sent under the id in force before the switch.
  logStat(STAT_COMBOGAME_LOAD, loaded, {}, {});
  gameId = loaded;
  comboStartMs_ = qf::Loop::instance().clock().nowMs();
  comboLoaded_ = true;
}

void QFGameDataAPI::unloadComboGame() {
  if (!comboGame || !comboLoaded_) return;
  std::string played = gameId;
  // The id goes back before logStat runs, so the unload statistic is sent under the main game and
  // the one played is named in its data.
  gameId = mainGameId_;
  comboLoaded_ = false;
  // Whole seconds, rounded down: 59999 ms gives 59.
  std::int64_t seconds = (qf::Loop::instance().clock().nowMs() - comboStartMs_) / 1000;
  logStat(STAT_COMBOGAME_UNLOAD, played + "," + std::to_string(seconds), {}, {});
}

} // namespace services

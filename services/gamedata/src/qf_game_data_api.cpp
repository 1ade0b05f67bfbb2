// Stand-in until the game-data client is built: statistics reach the trace
// only, and nothing is sent.
#include "services/qf_game_data_api.hpp"

#include "qf/log.hpp"

namespace services {

void QFGameDataAPI::init(const std::string& game, const std::string& device, const std::string& platform,
                         bool combo) {
  gameId = game;
  deviceId = device;
  context = platform;
  comboGame = combo;
  qf::log::info("absent: QFGameDataAPI");
}

void QFGameDataAPI::logStat(int stat, const std::string& data, Handler, Handler) {
  qf::trace::write("stat", data.empty() ? std::to_string(stat) : std::to_string(stat) + " " + data);
}

void QFGameDataAPI::subscribe(const std::string&, const std::string&, Handler, Handler) {}
void QFGameDataAPI::comboGameLoaded(const std::string&) {}
void QFGameDataAPI::unloadComboGame() {}

} // namespace services

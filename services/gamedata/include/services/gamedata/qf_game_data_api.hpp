#pragma once
// Client of the maker's game-data server (calls "logStat" and "subscribe"
// through APICall). Every statistic sent is also traced (category "stat",
// "<code>" or "<code> <data>"). In picker builds it tells the server which
// included game runs and how long each was played.
#include "services/gamedata/i_game_data_api.hpp"

#include <cstdint>

namespace services {

class HostPort;
class ServerAddresses;

class QFGameDataAPI : public IGameDataAPI {
public:
  // Debug lines go to `port`; calls to the game-data server of `servers`. Both outlive the client.
  QFGameDataAPI(HostPort& port, const ServerAddresses& servers) : port_(port), servers_(servers) {}
  void init(const std::string& gameId, const std::string& deviceId, const std::string& context,
            bool comboGame) override;
  // Both throw std::logic_error "GameData API not initialized" before init,
  // and send nothing then.
  void logStat(int stat, const std::string& data, Handler onSuccess, Handler onError) override;
  void subscribe(const std::string& email, const std::string& name, Handler onSuccess,
                 Handler onError) override;
  void comboGameLoaded(const std::string& gameId) override;
  void unloadComboGame() override;

  // Sent with every call; in picker builds `gameId` is the running game's.
  std::string gameId, deviceId, context;
  bool comboGame = false;

private:
  void requireInit() const;
  void send(const std::string& call, const std::string& lastKey, const std::string& lastValue,
            const std::string& optionalKey, const std::string& optionalValue, Handler onSuccess, Handler onError);

  HostPort& port_;
  const ServerAddresses& servers_;
  bool initialised_ = false;
  std::string mainGameId_;
  bool comboLoaded_ = false;
  std::int64_t comboStartMs_ = 0;
};

} // namespace services

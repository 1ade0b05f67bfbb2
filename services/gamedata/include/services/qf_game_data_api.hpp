#pragma once
// Client of the maker's game-data server. Every statistic is traced
// (category "stat", "<code>" or "<code> <data>").
#include "services/i_game_data_api.hpp"

namespace services {

class QFGameDataAPI : public IGameDataAPI {
public:
  void init(const std::string& gameId, const std::string& deviceId, const std::string& context,
            bool comboGame) override;
  void logStat(int stat, const std::string& data, Handler onSuccess, Handler onError) override;
  void subscribe(const std::string& email, const std::string& name, Handler onSuccess,
                 Handler onError) override;
  void comboGameLoaded(const std::string& gameId) override;
  void unloadComboGame() override;

  std::string gameId, deviceId, context;
  bool comboGame = false;
};

} // namespace services

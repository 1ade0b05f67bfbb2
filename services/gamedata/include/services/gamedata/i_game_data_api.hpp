#pragma once
// Numbered usage statistics and newsletter subscriptions, as the host and
// the services reach the maker's game-data server.
#include "qf/domain.hpp"
#include "qf/value.hpp"

#include <string>

namespace services {

class IGameDataAPI {
public:
  static constexpr int STAT_APP_STARTED = 1;
  static constexpr int STAT_APP_ERROR = 2;
  static constexpr int STAT_MOREGAMES_OPEN = 3;
  static constexpr int STAT_MOREGAMES_FOLLOW_LINK = 4;
  static constexpr int STAT_ADVERT_FOLLOW = 5;
  static constexpr int STAT_HANDLE_URL = 6;
  static constexpr int STAT_OPEN_APP_PURCHASE_PAGE = 7;
  static constexpr int STAT_GAME_PLAY = 8;
  static constexpr int STAT_ADVERT_VIEW = 9;
  static constexpr int STAT_COMBOGAME_LOAD = 31;
  static constexpr int STAT_COMBOGAME_UNLOAD = 32;
  // Links the two device ids of the device; it has no name of its own.
  static constexpr int STAT_DEVICE_IDS = 36;

  // The reply object, or one whose key "error" tells what failed.
  using Handler = qf::Callback<const qf::Value&>;

  virtual ~IGameDataAPI() = default;
  virtual void init(const std::string& gameId, const std::string& deviceId, const std::string& context,
                    bool comboGame) = 0;
  virtual void logStat(int stat, const std::string& data = "", Handler onSuccess = {}, Handler onError = {}) = 0;
  virtual void subscribe(const std::string& email, const std::string& name = "", Handler onSuccess = {},
                         Handler onError = {}) = 0;
  // A picker game reported ready, or asked to quit (picker builds only).
  virtual void comboGameLoaded(const std::string& gameId) = 0;
  virtual void unloadComboGame() = 0;
};

} // namespace services

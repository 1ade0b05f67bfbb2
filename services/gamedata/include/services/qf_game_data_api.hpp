#pragma once
// Numbered usage statistics and newsletter subscriptions, sent to the
// maker's game-data server. Every statistic is traced (category "stat",
// "<code>" or "<code> <data>").
#include "qf/domain.hpp"
#include "qf/value.hpp"

#include <string>

namespace services {

class QFGameDataAPI {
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

  static void init(const std::string& gameId, const std::string& deviceId, const std::string& context,
                   bool comboGame = false);
  static void logStat(int stat, const std::string& data = "", Handler onSuccess = {}, Handler onError = {});
  static void subscribe(const std::string& email, const std::string& name = "", Handler onSuccess = {},
                        Handler onError = {});
  // A picker game reported ready, or asked to quit (picker builds only).
  static void comboGameLoaded(const std::string& gameId);
  static void unloadComboGame();

  static std::string gameId, deviceId, context;
  static bool comboGame;
};

} // namespace services

#pragma once
// Class-wide state of the API and the two lanes it uses itself: sending a
// game message and calling a host operation by name. Library-internal.
#include "qfgameapi/QFGameAPI.hpp"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace QF_HOSTAPI_NS::detail {

struct ClassState {
  std::shared_ptr<QFGameAPI> instance;
  bool isGameReady = false;
  bool isContainerReady = false;
  bool isCreating = false;
  qf::Function containerCallback;

  qf::Value wrapperAPI;
#if QF_HOSTAPI_V2
  std::optional<std::string> platform;
#else
  std::optional<std::string> platform = "WillBeSetAfterApiReadyEvent";
#endif
  std::string playerName = "NotSet";
  bool gameHandlesBackButton = false;
  std::shared_ptr<CoinsAPI> coins = std::make_shared<CoinsAPI>();
  std::shared_ptr<GamedataAPI> gamedata;
#if QF_HOSTAPI_V2
  std::shared_ptr<ConfigAPI> config;
  std::shared_ptr<InsightsAPI> insights = std::make_shared<InsightsAPI>();
#endif
};

extern ClassState classState;

// Game messages.
inline constexpr const char* CMD_GAME_READY = "qfGameReady";
inline constexpr const char* CMD_LOG = "qfLog";
inline constexpr const char* CMD_CHANGE_PROFILE = "qfChangeProfile";
inline constexpr const char* CMD_SET_FRAME_RATE = "qfSetFrameRate";
inline constexpr const char* CMD_SET_STAGE_QUALITY = "qfSetStageQuality";
inline constexpr const char* CMD_RECEIVE_STAT = "qfReceiveStat";
inline constexpr const char* CMD_SHOW_LEADERBOARD = "qfShowLeaderBoard";
inline constexpr const char* CMD_OPEN_APP_PURCHASE_PAGE = "openAppPurchasePage";
inline constexpr const char* CMD_SHOW_AD = "qfShowAd";
inline constexpr const char* CMD_REMOVE_AD = "qfRemoveAd";
inline constexpr const char* CMD_SHOW_NEXT_AD = "qfShowNextAd";
inline constexpr const char* CMD_SHOW_MORE_GAMES = "qfRequestShowMoreGames";
inline constexpr const char* CMD_PAUSE_GAME = "qfRequestPauseGame";
inline constexpr const char* CMD_RESUME_GAME = "qfRequestResumeGame";
inline constexpr const char* CMD_QUIT_GAME = "qfRequestQuitGame";

// Host messages.
inline constexpr const char* CMD_SET_PLATFORM = "qfSetPlatform";
inline constexpr const char* CONTAINER_GAME_PAUSING = "qfwGamePausing";
inline constexpr const char* CONTAINER_GAME_RESUMED = "qfwGameResumed";
inline constexpr const char* CONTAINER_MORE_GAMES_SHOWING = "qfwMoreGamesShowing";
inline constexpr const char* CONTAINER_MORE_GAMES_DISMISSED = "qfwMoreGamesDismissed";
inline constexpr const char* CONTAINER_GAME_QUITTING = "qfwGameQuitting";
inline constexpr const char* CONTAINER_BACK_BUTTON_PRESSED = "qfUserPressedBackButton";
inline constexpr const char* CONTAINER_PROFILE_CHANGED = "qfProfileChanged";

// Sends one game message through the host's callback; raises the not-ready
// error before __containerReady.
void containerDispatch(const std::string& type, const std::string& gameId, qf::List args = {});

// Calls a host operation by name and returns its answer; null without a host
// object, for a member it lacks, and when the call fails (full and trimmed
// editions then report the failure as "qfLog" with game id "failed").
qf::Value apiCall(std::string_view name, qf::List args = {});

// A text answer, or null for anything else.
std::optional<std::string> textOnly(const qf::Value& answer);

// A callback the game left out travels to the host as null.
qf::Value callbackOrNull(const qf::Function& callback);

} // namespace QF_HOSTAPI_NS::detail

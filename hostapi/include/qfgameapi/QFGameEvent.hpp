#pragma once
// The events the API dispatches on its instance: the handshake and the host's
// notices.
#include "qfgameapi/edition.hpp"

#include "qf/events.hpp"

#include <memory>
#include <optional>
#include <string>

namespace QF_HOSTAPI_NS {

class QFGameEvent : public qf::Event {
public:
  static constexpr const char* CONTAINER_READY = "qfwContainerReady";
  static constexpr const char* GAME_PAUSING = "qfwGamePausing";
  static constexpr const char* GAME_RESUMED = "qfwGameResumed";
  static constexpr const char* GAME_QUITTING = "qfwGameQuitting";
  static constexpr const char* MORE_GAMES_SHOWING = "qfwMoreGamesShowing";
  static constexpr const char* MORE_GAMES_DISMISSED = "qfwMoreGamesDismissed";
  static constexpr const char* SETTING_PLATFORM = "qfwSetPlatform";
  static constexpr const char* USER_PRESSED_BACK_BUTTON = "qfUserPressedBackButton";
  static constexpr const char* PROFILE_CHANGED = "qfProfileChanged";
  static constexpr const char* SCORE_SUBMIT_SUCCESS = "qfScoreSubmitSuccess";
  static constexpr const char* SCORE_SUBMIT_FAILED = "qfScoreSubmitFailed";

  explicit QFGameEvent(std::string type, bool bubbles = false, bool cancelable = false);

  // Declared for games; the library never fills it.
  std::optional<std::string> platform;

  std::unique_ptr<QFGameEvent> clone() const;
  // [QFGameEvent type="..." bubbles=false cancelable=false eventPhase=2]
  std::string toString() const;
};

} // namespace QF_HOSTAPI_NS

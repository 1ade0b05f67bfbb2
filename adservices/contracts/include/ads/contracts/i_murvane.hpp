#pragma once
// The publisher's mediation extension as the host reaches it beside the
// managers (setting `zpk`): the screens the game enters, and local
// notifications it schedules.
#include <string>

namespace ads {

class IMurvane {
public:
  virtual ~IMurvane() = default;
  // The game entered the screen named by the state; overlays are allowed.
  virtual void reportGameState(const std::string& gameState) = 0;
  virtual void enableLocalNotificationWithDelay(const std::string& title, const std::string& message,
                                                int delaySeconds) = 0;
};

} // namespace ads

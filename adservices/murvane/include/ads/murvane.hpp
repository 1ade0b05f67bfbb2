#pragma once
// The one facade of the publisher's mediation extension.
#include "ads/i_murvane.hpp"

#include <memory>

namespace ads {

class Murvane : public IMurvane {
public:
  // Made on first use.
  static std::shared_ptr<Murvane> getInstance();
  void reportGameState(const std::string& gameState) override;
  void enableLocalNotificationWithDelay(const std::string& title, const std::string& message,
                                        int delaySeconds) override;
};

} // namespace ads

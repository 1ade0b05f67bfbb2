#pragma once
// The newsletter invitation as the host and the interstitial manager reach it.
#include <string>

namespace services {

class IRetentionManager {
public:
  virtual ~IRetentionManager() = default;
  virtual void receiveGameState(const std::string& gameState) = 0;
  // True when the opt-in screen is now showing, so the interstitial is skipped.
  virtual bool showEmailSignUpAd() = 0;
  // `fromSource` is "fromMenu" or "fromAd".
  virtual void sendEmail(const std::string& fromSource) = 0;
};

} // namespace services

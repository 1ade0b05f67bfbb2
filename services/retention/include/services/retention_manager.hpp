#pragma once
// Invites the player to the maker's e-mail newsletter (setting `eml`): a mail
// button on the main menu and, when the interstitial manager asks, an opt-in
// screen.
#include <string>

namespace services {

class RetentionManager {
public:
  // The manager, made on first use.
  static RetentionManager& getInstance();
  static void receiveGameState(const std::string& gameState);
  // True when the opt-in screen is now showing, so the interstitial is skipped.
  static bool showEmailSignUpAd();
  // `fromSource` is "fromMenu" or "fromAd".
  void sendEmail(const std::string& fromSource);

private:
  RetentionManager();
};

} // namespace services

#pragma once
// Invites the player to the maker's e-mail newsletter (setting `eml`): a mail
// button on the main menu and, when the interstitial manager asks, an opt-in
// screen.
#include "services/i_retention_manager.hpp"

namespace services {

class RetentionManager : public IRetentionManager {
public:
  RetentionManager();
  void receiveGameState(const std::string& gameState) override;
  bool showEmailSignUpAd() override;
  void sendEmail(const std::string& fromSource) override;
};

} // namespace services

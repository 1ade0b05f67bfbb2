#pragma once
// What a hosted game reaches by name: one table of the operations games may
// call (facade_operations.cpp), each bound to the host's services, and the
// callback that carries the game's messages. Both outlive the game wrapper
// in the module's statics, so they answer nothing once it is gone.
#include "host/controllers/host_log.hpp"
#include "host/core/host_run.hpp"

#include "qf/reflect.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ads {
class IInGameAd;
}

namespace host {

class AppController;
class GameSession;
class MessageRouter;

class HostFacade final : public qf::Reflective, public std::enable_shared_from_this<HostFacade> {
public:
  // At most one interstitial accompanies the in-game banner in this time.
  static constexpr std::int64_t BANNER_AD_GAP_MS = 45000;

  // What the operations work with.
  struct Collaborators {
    HostRun run;
    // The hosted game: its store context, its stage and its module's place.
    const GameSession& session;
    // Where the game's messages go.
    MessageRouter& router;
    // Opens the more-games page.
    AppController& controller;
    const HostLog& log;
  };
  explicit HostFacade(Collaborators collaborators) : parts_(std::move(collaborators)) {}
  // The game wrapper is going: from now on the facade answers nothing.
  void detach() { parts_.reset(); }

  // Only the operations in the facade's table exist; anything else reads as
  // null. Every call is traced (category "call"): name, arguments, result.
  bool has(std::string_view member) const override;
  qf::Value call(std::string_view method, const qf::List& args) override;

  // The reader of the game's messages: called with [type, gameId, args].
  // Once `hostedGame` has gone, the game it was made for is no longer hosted
  // and what it still sends (its code may be on the stack) is not heard.
  qf::Function messageCallback(std::weak_ptr<const void> hostedGame);

  // ---- operations the host uses as well ----
  // Everything the state reaches has heard of it before this returns.
  void reportGameState(const std::string& gameState);
  // An interstitial at `location`; `extraData` plays no part.
  void showAdvertisement(const std::string& location = "", const std::string& extraData = "");
  // White space is removed from the id first.
  void grantAchievement(const std::string& aId);
  // The store page of another application (also the overlays' action).
  void onOpenAppPurchasePage(const std::string& packageName);
  bool isPackageInstalled(const std::string& gameId);
  void addFakePackageId(const std::string& packageId) { internalPackageIds_.push_back(packageId); }
  // The next installed-package query reads the device's list again.
  void recheckPackages() { checkForPackages_ = true; }
  bool packagesRecheckDue() const { return checkForPackages_; }

  // ---- the in-game banner of the hosted game ----
  // At (x, y) of the game's own coordinates.
  void showInGameAd(int x, int y);
  void showNextInGameAd();
  // False when there was no banner.
  bool shutdownInGameAd();

  // ---- for the operations of the table ----
  HostServices& services() const { return parts_->run.services; }
  const GameConfig& gameConfig() const { return parts_->run.gameConfig; }
  AppController& controller() const { return parts_->controller; }
  void log(const std::string& text, int level) const { parts_->log(text, level); }
  void debug(const std::string& text) const { parts_->run.debug(text); }
  // The line goes to the debug text and to the wrapper's log.
  void debugAndLog(const std::string& text) const;
  // The desktop stands in for ad, leaderboard, score and achievement
  // services: there the text goes into "testingMessage", the overlay
  // "message" shows it, and the answer is true (no service is to be asked).
  bool standInOnDesktop(const std::string& testingMessage) const;

private:
  const std::vector<std::string>& currentPackageList();

  // None once detached.
  std::optional<Collaborators> parts_;
  bool checkForPackages_ = true;

  std::int64_t lastAdShown_ = -50000;
  std::shared_ptr<ads::IInGameAd> banner_;

  std::optional<std::vector<std::string>> installedPackages_;
  std::vector<std::string> internalPackageIds_{"empty"};
  bool usingInternalPackages_ = false;
};

} // namespace host

#pragma once
// Hosts one game module at a time for the controller that owns it.
#include "qf/geometry.hpp"

#include <functional>
#include <memory>
#include <string>

namespace qf {
class Stage;
}
namespace services {
class IGameServicesAPI;
}

namespace host {

class AppContext;
class AppController;

class GameWrapper {
public:
  GameWrapper(qf::Stage& stage, qf::Rect screenRect, std::shared_ptr<AppContext> context, AppController& controller);
  ~GameWrapper();
  GameWrapper(const GameWrapper&) = delete;
  GameWrapper& operator=(const GameWrapper&) = delete;

  // Set by the delayed start-up; empty before it.
  std::shared_ptr<services::IGameServicesAPI> gameServicesAPI;
  // The device store has synchronised or gone offline.
  bool dsoReady = false;
  // Level 0 is information, any other level an error.
  std::function<void(const std::string& text, int level)> log;

  // Starts hosting the module at `gameURL`: the splash unless skipped, then the module.
  void loadGame(const std::string& gameURL);
  // One host message to the game; dropped while no game is connected.
  void notifyGame(const std::string& event);
  void sendPlatformToGame(std::shared_ptr<AppContext> context);
  // Ends the hosting of the current module, or of the splash before it.
  void shutdownGame();
  void onDSOReady();
  void onDSOFailed();

private:
  qf::Stage& stage_;
  std::shared_ptr<AppContext> context_;
  AppController& controller_;
};

} // namespace host

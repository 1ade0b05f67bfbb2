#pragma once
// One game session after another: the splash, loading the module into a
// code domain of its own, the host's half of the handshake, host messages to
// the game, and the unload.
#include "host/controllers/api_proxy.hpp"
#include "host/controllers/host_log.hpp"
#include "host/controllers/local_loader.hpp"
#include "host/core/host_run.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace qf {
class DisplayObject;
class Event;
class Loader;
class Reflective;
class Shape;
class Stage;
} // namespace qf

namespace host {

class AppContext;
class AppController;
class HostFacade;

class GameSession {
public:
  static constexpr const char* SPLASH_MODULE = "qfSplashAnim.dat";
  static constexpr std::int64_t SPLASH_MS = 3000;
  // The GPU display framework's core class, looked for in every module.
  static constexpr const char* GPU_FRAMEWORK_CLASS = "com.quillfern.gpu.GpuStage";

  struct Collaborators {
    HostRun run;
    qf::Stage& stage;
    // The store context until a platform is sent with another.
    std::shared_ptr<AppContext> context;
    // What the game is handed as the host's API, and the banner it may show.
    HostFacade& facade;
    // Told when the game cannot be used.
    AppController& controller;
    const HostLog& log;
  };
  explicit GameSession(Collaborators collaborators);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // Starts hosting the module at `gameURL` (a file of the application
  // folder): the splash unless skipped, then the module, shown once the
  // handshake has run. Only while nothing is hosted.
  void loadGame(const std::string& gameURL);
  // One host message to the game; dropped while no game is connected.
  void notifyGame(const std::string& event);
  // Makes `context` the store context and tells the game its platform;
  // throws "apiProxy is null" before a handshake.
  void sendPlatformToGame(std::shared_ptr<AppContext> context);
  // Ends the hosting of the current module, or of the splash before it.
  void shutdownGame();
  // The game said it is ready.
  void gameReady() { gameReadyReceived_ = true; }

  // Null before the handshake and after the unload.
  const std::shared_ptr<ApiProxy>& apiProxy() const { return apiProxy_; }
  bool showingSplash() const { return showingSplash_; }
  // Null while no module is held.
  const std::shared_ptr<LocalLoader>& gameLoader() const { return gameLoader_; }
  // The store context, as the last platform sent made it.
  const std::shared_ptr<AppContext>& context() const { return context_; }
  qf::Stage& stage() const { return stage_; }

private:
  // The splash, then the module.
  void showSplash();
  void onSplashLoaded();
  void endSplash();
  void removeSplash();
  void loadModule();
  void placeModule(qf::DisplayObject& loader);
  void onModuleLoaded(const std::shared_ptr<LocalLoader>& loader);
  void onModuleLoadFailed(const qf::Event& e);
  void onUncaughtError(const qf::Event& e);
  // The module cannot be used: it is shut down and the controller told.
  void giveUpOnGame();
  void writeApiStatics(qf::Reflective& apiClass);
  void writeDisplayFlags(qf::Reflective& apiClass);

  void debug(const std::string& text) const { run_.debug(text); }

  HostRun run_;
  qf::Stage& stage_;
  std::shared_ptr<AppContext> context_;
  HostFacade& facade_;
  AppController& controller_;
  const HostLog& log_;

  std::optional<std::string> gameURL_;
  std::shared_ptr<LocalLoader> gameLoader_;
  std::shared_ptr<ApiProxy> apiProxy_;
  // Lives from the game's handshake to its shutdown; its messages are heard only meanwhile.
  std::shared_ptr<const void> hostedGame_;
  bool gameReadyReceived_ = false;
  // From the start of the module's load to the end of its handshake.
  bool moduleStarting_ = false;

  bool showingSplash_ = false;
  std::shared_ptr<qf::Loader> splashLoader_;
  std::shared_ptr<qf::Shape> splashBackground_;
};

} // namespace host

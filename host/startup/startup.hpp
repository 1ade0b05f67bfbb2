#pragma once
// The host's start-up, run on the host object in three stages: the initial
// stage when it first stands on the stage, the immediate start-up right
// after it, and the delayed start-up 1000 ms later, which ends by starting
// the controller. Later steps read what earlier ones set, so the order binds.
// The start-up owns what the run's parts share (the settings, the
// game-config variables, the services, the store context, the controller,
// and what every service is handed: the port, the settings view, the ad host
// and the server addresses) and hands each part what it reads when it makes
// that part.
#include "service_makers.hpp"

#include "host/controllers/packaged_game.hpp"
#include "host/core/game_config.hpp"
#include "host/core/host_run.hpp"
#include "host/core/host_services.hpp"
#include "host/core/settings.hpp"
#include "services/port/server_addresses.hpp"

#include "qf/events.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qf {
class Stage;
class TextField;
} // namespace qf
namespace ads {
class AdNetworkBase;
}

namespace host {

class AppContext;
class AppController;
class QFGameWrapper;

// What qfhost's command line and the descriptor's file name ask of a run.
struct LaunchOptions {
  // qfhost ran with --console.
  bool consoleRequested = false;
  // The module a single-game build hosts.
  std::string gameModule = PackagedGame::defaultFile();
  // The maker's servers (servers.json, --server) every client of the run talks to.
  services::ServerAddresses servers;
};

class Startup : public std::enable_shared_from_this<Startup> {
public:
  // Puts a new host object on `stage` for a run under the descriptor's
  // `settings`, with the services `makers` make, each handed the start-up's
  // ServiceDeps. The returned object must live for the whole run.
  static std::shared_ptr<Startup> launch(qf::Stage& stage, ALSettings settings,
                                         ServiceMakers makers = ServiceMakers::standIns(), LaunchOptions options = {});
  ~Startup();

  static constexpr std::int64_t DELAYED_STARTUP_MS = 1000;

  QFGameWrapper& host() const { return *host_; }
  const ALSettings& settings() const { return settings_; }
  const GameConfig& gameConfig() const { return gameConfig_; }
  // Every service of the run, each slot filled at its step.
  HostServices& services() { return services_; }
  // What every maker is handed.
  const ServiceDeps& deps() const { return *deps_; }
  // Null before the immediate start-up chose it.
  const std::shared_ptr<AppContext>& context() const { return context_; }
  // Null before the delayed start-up made it.
  AppController* controller() const { return controller_.get(); }
  // The controller lets go of its game and its timers, and the services of
  // theirs, while the loop still exists.
  void endRun();
  // Every adapter made by the immediate start-up, in the order made.
  const std::vector<std::shared_ptr<ads::AdNetworkBase>>& adProviders() const { return adProviders_; }

private:
  Startup(ALSettings settings, ServiceMakers makers, LaunchOptions options);
  // What the parts made from here on share; the host object writes their debug lines.
  HostRun run();

  void initialStage();
  void createServices();
  void showLoadingText();
  void immediateStartup();
  void startDeviceStore();
  void chooseStoreContext();
  void createAdManagers();
  void createAdAdapters();
  void delayedStartup();
  void startLocalNotifications();
  void fillGameConfig();
  void scaleStage();
  void registerOverlays();
  void createController();
  void createGameServices();
  void pollNotificationChannels();
  // The raw `ctx` text, as the device store and the channel polls receive it.
  std::string contextText() const;
  bool murvaneOnGooglePlay() const;

  // The device store's answers go to the controller's game wrapper; one
  // that comes before the controller exists is held until it does.
  enum class DeviceStoreAnswer { Ready, Failed };
  void onDeviceStoreSynced();
  void onDeviceStoreOffline();
  void handOver(DeviceStoreAnswer answer);
  void deliver(DeviceStoreAnswer answer);

  const ALSettings settings_;
  ServiceMakers makers_;
  const LaunchOptions options_;
  // What every maker is handed (the addresses are the options'). They come
  // before everything the services are kept in, so they outlive every
  // service the start-up holds. The view reads settings_, which goes last.
  // The port and the ad host are made by `launch` with a weak_ptr to this
  // start-up, as are the deps: while the start-up goes its weak_ptr has
  // already expired, so a service that still asks them as it goes hears
  // the silent answers, never half-destroyed members.
  std::unique_ptr<services::SettingsView> settingsView_;
  std::unique_ptr<services::HostPort> port_;
  std::unique_ptr<ads::AdHost> adHost_;
  std::optional<ServiceDeps> deps_;
  // Everything after it reads the host object, which therefore goes last.
  std::shared_ptr<QFGameWrapper> host_;
  GameConfig gameConfig_;
  HostServices services_;
  std::shared_ptr<AppContext> context_;
  std::shared_ptr<AppController> controller_;
  std::shared_ptr<qf::TextField> loadingText_;
  std::vector<std::shared_ptr<ads::AdNetworkBase>> adProviders_;
  qf::EventListener syncedListener_;
  std::vector<DeviceStoreAnswer> heldAnswers_;
};

// Runs `step`; the message of its failure, or none when it ran to its end.
std::optional<std::string> attempt(const std::function<void()>& step);

// The descriptor's `settings` as services and ads read them.
std::unique_ptr<services::SettingsView> makeSettingsView(const ALSettings& settings);
// The host's side of the port to services and ads: it reads what `startup`
// owns while `startup` exists, and answers as the silent port once it is gone.
std::unique_ptr<services::HostPort> makeHostPort(std::weak_ptr<Startup> startup);
// The same for what ads need of the host beyond the port (ads/ad_host.hpp).
std::unique_ptr<ads::AdHost> makeAdHost(std::weak_ptr<Startup> startup);

// One trace line per setting read (category "setting", "key=value"); values
// of keys that carry ids, keys or secrets are not shown.
void traceSettings(const ALSettings& settings);

} // namespace host

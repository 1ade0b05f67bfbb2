#pragma once
// The host's start-up, run on the host object in three stages: the initial
// stage when it first stands on the stage, the immediate start-up right
// after it, and the delayed start-up 1000 ms later, which ends by starting
// the controller. Later steps read what earlier ones set, so the order binds.
#include "service_makers.hpp"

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

class QFGameWrapper;

class Startup : public std::enable_shared_from_this<Startup> {
public:
  // Puts a new host object on `stage`; its settings come from the
  // descriptor's text, and the services it fills QFGameWrapper::services
  // with from `makers`, each handed the start-up's ServiceDeps; the
  // services talk to the servers of `servers`. The returned object must
  // live for the whole run, longer than the services.
  static std::shared_ptr<Startup> launch(qf::Stage& stage, std::string descriptorXml,
                                         ServiceMakers makers = ServiceMakers::standIns(),
                                         services::ServerAddresses servers = {});
  ~Startup();

  static constexpr std::int64_t DELAYED_STARTUP_MS = 1000;

  QFGameWrapper& host() const { return *host_; }
  // What every maker is handed.
  const ServiceDeps& deps() const { return deps_; }
  // Every adapter made by the immediate start-up, in the order made.
  const std::vector<std::shared_ptr<ads::AdNetworkBase>>& adProviders() const { return adProviders_; }

private:
  Startup(std::string descriptorXml, ServiceMakers makers, services::ServerAddresses servers);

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

  std::string descriptor_;
  // The host's side of the port, the descriptor's settings, the ad host and
  // the server addresses, owned here for the whole run and handed to every
  // maker; they outlive the makers and what those keep.
  std::unique_ptr<services::HostPort> port_;
  std::unique_ptr<services::SettingsView> settings_;
  std::unique_ptr<ads::AdHost> adHost_;
  services::ServerAddresses servers_;
  ServiceDeps deps_;
  ServiceMakers makers_;
  std::shared_ptr<QFGameWrapper> host_;
  std::shared_ptr<qf::TextField> loadingText_;
  std::vector<std::shared_ptr<ads::AdNetworkBase>> adProviders_;
  qf::EventListener syncedListener_;
  std::vector<DeviceStoreAnswer> heldAnswers_;
};

// Runs `step`; the message of its failure, or none when it ran to its end.
std::optional<std::string> attempt(const std::function<void()>& step);

// The host's side of the port to services and ads.
std::unique_ptr<services::HostPort> makeHostPort();
// The descriptor's settings as services and ads read them (ALSettings).
std::unique_ptr<services::SettingsView> makeDescriptorSettings();
// What ads need of the host beyond the port (ads/ad_host.hpp).
std::unique_ptr<ads::AdHost> makeAdHost();

// One trace line per setting read (category "setting", "key=value"); values
// of keys that carry ids, keys or secrets are not shown.
void traceSettings();

} // namespace host

#pragma once
// What the ad managers, the banner and the adapters need of the host beyond
// its port (services/host_port.hpp): the services they report to and ask,
// the game's touch switch and the host's way of binding an artist's button.
// Every service is looked up at the moment it is needed, since the start-up
// fills some of them late (the game services in its delayed step) and a run
// may have none (the device store with setting `dso` "skip").
//
// The host hands its own to every part of advertising it makes; a test that
// wants none hands a SilentAdHost.
#include "qf/display.hpp"

#include <functional>
#include <memory>
#include <string>

namespace services {
class ITrackingManager;
class IGameDataAPI;
class IRetentionManager;
class IGameServicesAPI;
class IDeviceSharedObject;
class IFileStorage;
class IOverlayManager;
} // namespace services

namespace ads {

// The platform's rate-this-app prompt, present only where the host uses one.
class IRatePrompt {
public:
  virtual ~IRatePrompt() = default;
  virtual bool supported() = 0;
  // Whether the prompt's rating conditions are met now.
  virtual bool conditionsMet() = 0;
  // Adds one event to the prompt's count.
  virtual void addEvent() = 0;
};

class AdHost {
public:
  virtual ~AdHost() = default;
  // Each null while the run has no such service.
  virtual services::ITrackingManager* tracking() = 0;
  virtual services::IGameDataAPI* gameData() = 0;
  virtual services::IRetentionManager* retention() = 0;
  virtual services::IGameServicesAPI* gameServices() = 0;
  virtual services::IDeviceSharedObject* deviceStore() = 0;
  virtual services::IFileStorage* fileStorage() = 0;
  // Null unless the host uses the rate prompt.
  virtual IRatePrompt* ratePrompt() = 0;
  // The promotion overlays; null while the run has none.
  virtual services::IOverlayManager* overlays() { return nullptr; }
  // The device id sent to the ad server.
  virtual std::string deviceId() = 0;
  // Switches touch on the root of the game's GPU framework, when the loaded
  // game carries one; otherwise nothing.
  virtual void setGameTouchable(bool touchable) = 0;
  // Ties a click on `button` to `action` the host's way: an object that
  // already listens for clicks keeps what it has, and a bound click goes no
  // further. By default the click is listened for on the button itself.
  virtual void bindButton(const std::shared_ptr<qf::DisplayObject>& button, const std::string& label,
                          std::function<void()> action);

  // Conveniences over the services above; each does nothing without its service.
  void track(const std::string& event);
  // Statistics are fire-and-forget: a client that is not ready yet is logged and skipped.
  void logStat(int stat, const std::string& data = "");
  // The file's downloaded copy when it is current, else the name itself.
  std::string filePath(const std::string& name);
};

// No service, nothing is tracked, touch does nothing, and buttons are bound
// with a plain click listener.
class SilentAdHost : public AdHost {
public:
  services::ITrackingManager* tracking() override { return nullptr; }
  services::IGameDataAPI* gameData() override { return nullptr; }
  services::IRetentionManager* retention() override { return nullptr; }
  services::IGameServicesAPI* gameServices() override { return nullptr; }
  services::IDeviceSharedObject* deviceStore() override { return nullptr; }
  services::IFileStorage* fileStorage() override { return nullptr; }
  IRatePrompt* ratePrompt() override { return nullptr; }
  std::string deviceId() override { return "unknown"; }
  void setGameTouchable(bool) override {}
};

} // namespace ads

#pragma once
// What overlays need of the host beyond the port (stage, orientation,
// settings, debug text): the game-config variables, the device store, the
// downloaded-file lookup, the app-page opener and the reward video under
// way. The host fills it; a test fills what it watches. An unset member
// counts as absent: texts keep their placeholders, there is no device store,
// files are read as named, and the actions that need the rest do nothing.
#include "services/devicestore/i_device_shared_object.hpp"

#include <functional>
#include <string>

namespace services {

struct OverlayHost {
  // Game-config placeholders written as {name} replaced by their values.
  std::function<std::string(const std::string& text)> replaceText;
  // The device store of the run; null when the start-up made none.
  std::function<IDeviceSharedObject*()> deviceStore;
  // A packaged file's path, or its downloaded copy's.
  std::function<std::string(const std::string& filename)> filePath;
  // Opens the store page of another application.
  std::function<void(const std::string& packageName)> openAppPurchasePage;
  // The reward video playing now counts as watched, or as failed.
  std::function<void()> rewardedVideoSuccess;
  std::function<void()> rewardedVideoFail;

  std::string substitute(const std::string& text) const { return replaceText ? replaceText(text) : text; }
  IDeviceSharedObject* store() const { return deviceStore ? deviceStore() : nullptr; }
};

} // namespace services

#pragma once
// The promotion overlays as the host reaches them: the overlays of setting
// `ovr`, and every location the host raises.
#include <string>

namespace services {

class IOverlayManager {
public:
  virtual ~IOverlayManager() = default;
  // One entry of setting `ovr`: a name, optionally "," vertical and ","
  // horizontal alignment.
  virtual void registerOverlay(const std::string& entry) = 0;
  // A game state, or one of the host's own locations ("message", ...).
  virtual void checkOverlaysWithGameLocation(const std::string& location) = 0;
  // Whether an overlay of the build may show at `location`: one is still
  // loading, or one loaded shows there and has not been closed for good.
  virtual bool mayShowAt(const std::string& location) const = 0;
  // The application is active again.
  virtual void onActivate() = 0;
};

} // namespace services

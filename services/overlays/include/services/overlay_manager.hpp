#pragma once
// Owns every promotion overlay of the run and passes each location the host
// raises to all of them.
#include <string>

namespace services {

class OverlayManager {
public:
  // One entry of setting `ovr`: a name, optionally "," vertical and ","
  // horizontal alignment.
  static void registerOverlay(const std::string& entry);
  static void checkOverlaysWithGameLocation(const std::string& location);
  // The application is active again.
  static void onActivate();
};

} // namespace services

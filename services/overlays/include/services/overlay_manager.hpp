#pragma once
// Owns every promotion overlay of the run and passes each location the host
// raises to all of them.
#include "services/i_overlay_manager.hpp"

namespace services {

class OverlayManager : public IOverlayManager {
public:
  void registerOverlay(const std::string& entry) override;
  void checkOverlaysWithGameLocation(const std::string& location) override;
  void onActivate() override;
};

} // namespace services

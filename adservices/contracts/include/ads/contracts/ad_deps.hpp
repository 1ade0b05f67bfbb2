#pragma once
// What every ad manager, adapter and banner is handed when it is made: the
// host's port, the descriptor's settings, what ads need of the host beyond
// the port and the maker's server addresses. All outlive what is made with them.
#include "ads/contracts/ad_host.hpp"
#include "services/port/host_port.hpp"
#include "services/port/server_addresses.hpp"
#include "services/port/settings_view.hpp"

namespace ads {

struct AdDeps {
  services::HostPort& port;
  const services::SettingsView& settings;
  AdHost& host;
  const services::ServerAddresses& servers;
};

} // namespace ads

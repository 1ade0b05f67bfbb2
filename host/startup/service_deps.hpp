#pragma once
// What every maker of ServiceMakers is handed: the host's port, the
// descriptor's settings, the ad host and the maker's server addresses, all
// owned by the start-up for the whole run, so a service may keep them for as
// long as it lives.
#include "ads/contracts/ad_deps.hpp"
#include "ads/contracts/ad_host.hpp"
#include "services/port/host_port.hpp"
#include "services/port/server_addresses.hpp"
#include "services/port/settings_view.hpp"

namespace host {

struct ServiceDeps {
  services::HostPort& port;
  const services::SettingsView& settings;
  ads::AdHost& adHost;
  const services::ServerAddresses& servers;

  // The same, as advertising takes them.
  ads::AdDeps ads() const { return {port, settings, adHost, servers}; }
};

} // namespace host

/*
 * Passes a host-less port's debug lines to the log.
 */
#include "services/port/host_port.hpp"

#include "qf/log.hpp"

namespace services {

void SilentPort::textDebug(const std::string& text) { qf::log::debug(text); }

} // namespace services

#include "services/host_port.hpp"

#include "qf/log.hpp"

namespace services {
namespace {

class SilentPort : public HostPort {
public:
  void notifyGame(const std::string&) override {}
  void textDebug(const std::string& text) override { qf::log::debug(text); }
  qf::Stage* stage() override { return nullptr; }
  std::optional<StoreContextInfo> context() override { return std::nullopt; }
  void openLink(const std::string&) override {}
  std::string orientation() override { return "unknown"; }
};

std::shared_ptr<HostPort>& installed() {
  static std::shared_ptr<HostPort> port;
  return port;
}

} // namespace

HostPort& HostPort::current() {
  static SilentPort silent;
  const std::shared_ptr<HostPort>& port = installed();
  return port ? *port : silent;
}

void HostPort::install(std::shared_ptr<HostPort> port) { installed() = std::move(port); }

} // namespace services

#include "services/port/host_port.hpp"

#include "services/port/setting_lists.hpp"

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
  std::optional<std::string> setting(std::string_view) override { return std::nullopt; }
  std::string applicationId() override { return ""; }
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

bool HostPort::settingIs(std::string_view key, std::string_view flag) {
  auto value = setting(key);
  return value && *value == flag;
}

std::optional<std::string> HostPort::subSetting(std::string_view key, std::string_view sub) {
  auto value = setting(key);
  if (!value) return std::nullopt;
  return subSettingOf(*value, sub);
}

void HostPort::install(std::shared_ptr<HostPort> port) { installed() = std::move(port); }

} // namespace services

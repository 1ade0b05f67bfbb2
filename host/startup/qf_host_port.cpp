// The host's side of the port to services and ads: everything they reach
// goes through the host object's statics at the moment they ask. The
// descriptor's settings are read through their own view, over ALSettings.
#include "startup.hpp"

#include "host/core/app_context.hpp"
#include "host/controllers/app_controller.hpp"
#include "host/core/qf_game_wrapper.hpp"
#include "host/core/settings.hpp"
#include "services/port/host_port.hpp"
#include "services/port/settings_view.hpp"

#include "qf/stage.hpp"

namespace host {
namespace {

class QFHostPort : public services::HostPort {
public:
  void notifyGame(const std::string& event) override {
    if (auto& controller = QFGameWrapper::appController) controller->notifyGame(event);
  }
  void textDebug(const std::string& text) override { QFGameWrapper::debug(text); }
  qf::Stage* stage() override { return QFGameWrapper::instance ? QFGameWrapper::instance->stage() : nullptr; }
  std::optional<services::StoreContextInfo> context() override {
    if (!QFGameWrapper::ctx) return std::nullopt;
    return QFGameWrapper::ctx->info();
  }
  void openLink(const std::string& url) override {
    if (QFGameWrapper::ctx) QFGameWrapper::ctx->urlHandler->handleURL(SimpleURL::parseString(url));
  }
  std::string orientation() override { return QFGameWrapper::ORIENTATION; }
};

class DescriptorSettings : public services::SettingsView {
public:
  std::optional<std::string> get(std::string_view key) const override { return ALSettings::getSetting(key); }
  std::string applicationId() const override { return ALSettings::applicationId(); }
};

} // namespace

std::unique_ptr<services::HostPort> makeHostPort() { return std::make_unique<QFHostPort>(); }

std::unique_ptr<services::SettingsView> makeDescriptorSettings() { return std::make_unique<DescriptorSettings>(); }

} // namespace host

// The host's side of the port to services and ads: everything they reach
// is read from the start-up at the moment they ask; once it is gone, the
// port answers as the silent one does. The descriptor's settings are read
// through their own view, over the start-up's ALSettings.
#include "startup.hpp"

#include "host/core/app_context.hpp"
#include "host/controllers/app_controller.hpp"
#include "host/core/qf_game_wrapper.hpp"
#include "host/core/settings.hpp"
#include "services/port/host_port.hpp"
#include "services/port/settings_view.hpp"

#include "qf/log.hpp"

#include "qf/stage.hpp"

namespace host {
namespace {

class QFHostPort : public services::HostPort {
public:
  explicit QFHostPort(std::weak_ptr<Startup> startup) : startup_(std::move(startup)) {}

  void notifyGame(const std::string& event) override {
    auto run = startup_.lock();
    if (AppController* controller = run ? run->controller() : nullptr) controller->notifyGame(event);
  }
  void textDebug(const std::string& text) override {
    if (auto run = startup_.lock()) run->host().textDebug(text);
    else qf::log::debug(text);
  }
  qf::Stage* stage() override {
    auto run = startup_.lock();
    return run ? run->host().stage() : nullptr;
  }
  std::optional<services::StoreContextInfo> context() override {
    auto run = startup_.lock();
    if (!run || !run->context()) return std::nullopt;
    return run->context()->info();
  }
  void openLink(const std::string& url) override {
    auto run = startup_.lock();
    if (run && run->context()) run->context()->urlHandler->handleURL(SimpleURL::parseString(url));
  }
  std::string orientation() override {
    auto run = startup_.lock();
    return run ? run->host().orientation : "unknown";
  }

private:
  std::weak_ptr<Startup> startup_;
};

// The start-up owns the settings and this view of them, and the settings
// go after the view, so the view needs no guard.
class DescriptorSettings : public services::SettingsView {
public:
  explicit DescriptorSettings(const ALSettings& settings) : settings_(settings) {}

  std::optional<std::string> get(std::string_view key) const override { return settings_.getSetting(key); }
  std::string applicationId() const override { return settings_.applicationId(); }

private:
  const ALSettings& settings_;
};

} // namespace

std::unique_ptr<services::HostPort> makeHostPort(std::weak_ptr<Startup> startup) {
  return std::make_unique<QFHostPort>(std::move(startup));
}

std::unique_ptr<services::SettingsView> makeSettingsView(const ALSettings& settings) {
  return std::make_unique<DescriptorSettings>(settings);
}

} // namespace host

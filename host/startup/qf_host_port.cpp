// The host's side of the port to services and ads: everything they reach
// is read from the start-up at the moment they ask; once it is gone, the
// port answers as the silent one does.
#include "startup.hpp"

#include "host/core/app_context.hpp"
#include "host/controllers/app_controller.hpp"
#include "host/core/qf_game_wrapper.hpp"
#include "services/port/host_port.hpp"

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
  std::optional<std::string> setting(std::string_view key) override {
    auto run = startup_.lock();
    return run ? run->settings().getSetting(key) : std::nullopt;
  }
  std::string applicationId() override {
    auto run = startup_.lock();
    return run ? run->settings().applicationId() : "";
  }

private:
  std::weak_ptr<Startup> startup_;
};

} // namespace

void installHostPort(const std::shared_ptr<Startup>& startup) {
  services::HostPort::install(std::make_shared<QFHostPort>(startup));
  installAdHost(startup);
}

} // namespace host

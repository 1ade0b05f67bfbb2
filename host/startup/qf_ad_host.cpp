// The host's side of what ads need beyond the port: the services of the
// moment, the game's touch switch and the host's button binding, read from
// the start-up while it exists; once it is gone, as the silent ad host does.
#include "startup.hpp"

#include "ads/contracts/ad_host.hpp"
#include "host/controllers/commands.hpp"
#include "host/core/qf_game_wrapper.hpp"
#include "host/controllers/stage_button_adapter.hpp"
#include "services/bridges/wenx.hpp"

#include "qf/reflect.hpp"

namespace host {
namespace {

class QFAdHost : public ads::AdHost {
public:
  explicit QFAdHost(std::weak_ptr<Startup> startup) : startup_(std::move(startup)) {}

  services::ITrackingManager* tracking() override { return slot(&HostServices::tracking); }
  services::IGameDataAPI* gameData() override { return slot(&HostServices::gameData); }
  services::IRetentionManager* retention() override { return slot(&HostServices::retention); }
  services::IGameServicesAPI* gameServices() override { return slot(&HostServices::gameServicesAPI); }
  services::IDeviceSharedObject* deviceStore() override { return slot(&HostServices::deviceStore); }
  services::IFileStorage* fileStorage() override { return slot(&HostServices::fileStorage); }
  services::IOverlayManager* overlays() override { return slot(&HostServices::overlays); }
  // A desktop has no rate-this-app prompt: `useRateBox` never becomes true here.
  ads::IRatePrompt* ratePrompt() override { return nullptr; }
  std::string deviceId() override { return services::WENX::getWENX(); }
  void setGameTouchable(bool touchable) override {
    auto run = startup_.lock();
    QFGameWrapper* host = run ? &run->host() : nullptr;
    if (!host || !host->usesGpuFramework || !host->gpuFrameworkClass.isOpaque()) return;
    auto framework = host->gpuFrameworkClass.opaque().as<qf::Reflective>();
    qf::Value root = framework ? framework->get("current") : qf::Value();
    if (auto current = root.isOpaque() ? root.opaque().as<qf::Reflective>() : nullptr) current->set("touchable", touchable);
  }
  void bindButton(const std::shared_ptr<qf::DisplayObject>& button, const std::string& label,
                  std::function<void()> action) override {
    StageButtonAdapter(button, std::make_shared<InlineCommand>(label, [action = std::move(action)](const qf::List&) {
                         action();
                       }));
  }

private:
  template <class Service> Service* slot(std::shared_ptr<Service> HostServices::*service) {
    auto run = startup_.lock();
    return run ? (run->services().*service).get() : nullptr;
  }

  std::weak_ptr<Startup> startup_;
};

} // namespace

std::unique_ptr<ads::AdHost> makeAdHost(std::weak_ptr<Startup> startup) {
  return std::make_unique<QFAdHost>(std::move(startup));
}

} // namespace host

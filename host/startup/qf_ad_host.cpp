// The host's side of what ads need beyond the port: the services of the
// moment, the game's touch switch and the host's button binding.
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
  services::ITrackingManager* tracking() override { return QFGameWrapper::services.tracking.get(); }
  services::IGameDataAPI* gameData() override { return QFGameWrapper::services.gameData.get(); }
  services::IRetentionManager* retention() override { return QFGameWrapper::services.retention.get(); }
  services::IGameServicesAPI* gameServices() override { return QFGameWrapper::services.gameServicesAPI.get(); }
  services::IDeviceSharedObject* deviceStore() override { return QFGameWrapper::services.deviceStore.get(); }
  services::IFileStorage* fileStorage() override { return QFGameWrapper::services.fileStorage.get(); }
  services::IOverlayManager* overlays() override { return QFGameWrapper::services.overlays.get(); }
  // A desktop has no rate-this-app prompt: `useRateBox` never becomes true here.
  ads::IRatePrompt* ratePrompt() override { return nullptr; }
  std::string deviceId() override { return services::WENX::getWENX(); }
  void setGameTouchable(bool touchable) override {
    QFGameWrapper* host = QFGameWrapper::instance;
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
};

} // namespace

std::unique_ptr<ads::AdHost> makeAdHost() { return std::make_unique<QFAdHost>(); }

} // namespace host

#include "ads/contracts/ad_host.hpp"

#include "services/filestorage/i_file_storage.hpp"
#include "services/gamedata/i_game_data_api.hpp"
#include "services/tracking/i_tracking_manager.hpp"

#include "qf/input_events.hpp"
#include "qf/log.hpp"

#include <exception>

namespace ads {
namespace {

class SilentAdHost : public AdHost {
public:
  services::ITrackingManager* tracking() override { return nullptr; }
  services::IGameDataAPI* gameData() override { return nullptr; }
  services::IRetentionManager* retention() override { return nullptr; }
  services::IGameServicesAPI* gameServices() override { return nullptr; }
  services::IDeviceSharedObject* deviceStore() override { return nullptr; }
  services::IFileStorage* fileStorage() override { return nullptr; }
  IRatePrompt* ratePrompt() override { return nullptr; }
  std::string deviceId() override { return "unknown"; }
  void setGameTouchable(bool) override {}
};

std::shared_ptr<AdHost>& installed() {
  static std::shared_ptr<AdHost> host;
  return host;
}

} // namespace

void AdHost::bindButton(const std::shared_ptr<qf::DisplayObject>& button, const std::string&,
                        std::function<void()> action) {
  if (!button || button->hasEventListener(qf::MouseEvent::CLICK)) return;
  button->on(qf::MouseEvent::CLICK, [action = std::move(action)](qf::Event& e) {
    action();
    e.stopImmediatePropagation();
  });
}

void AdHost::track(const std::string& event) {
  if (services::ITrackingManager* t = tracking()) t->trackCustomEvent(event);
}

void AdHost::logStat(int stat, const std::string& data) {
  services::IGameDataAPI* stats = gameData();
  if (!stats) return;
  try {
    stats->logStat(stat, data);
  } catch (const std::exception& e) {
    qf::log::info(std::string("statistic ") + std::to_string(stat) + " not sent: " + e.what());
  }
}

std::string AdHost::filePath(const std::string& name) {
  services::IFileStorage* files = fileStorage();
  return files ? files->getFilePath(name) : name;
}

AdHost& AdHost::current() {
  static SilentAdHost silent;
  const std::shared_ptr<AdHost>& host = installed();
  return host ? *host : silent;
}

void AdHost::install(std::shared_ptr<AdHost> host) { installed() = std::move(host); }

} // namespace ads

/*
 * Fills in the AdHost members that have a default body. The three service helpers ask their getter
 * afresh on each call and test the pointer, so a service that appears later is used from then on.
 */
#include "ads/contracts/ad_host.hpp"

#include "services/filestorage/i_file_storage.hpp"
#include "services/gamedata/i_game_data_api.hpp"
#include "services/tracking/i_tracking_manager.hpp"

#include "qf/input_events.hpp"
#include "qf/log.hpp"

#include <exception>

namespace ads {

void AdHost::bindButton(const std::shared_ptr<qf::DisplayObject>& button, const std::string&,
                        std::function<void()> action) {
  // Binding the same button twice keeps the first action, because the first binding is itself a
  // click listener.
  if (!button || button->hasEventListener(qf::MouseEvent::CLICK)) return;
  button->on(qf::MouseEvent::CLICK, [action = std::move(action)](qf::Event& e) {
    action();
    // Comes after the action, so an action that throws leaves the click unstopped.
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

} // namespace ads

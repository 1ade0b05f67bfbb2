#pragma once
// The picker build's daily update (setting `dup`): the day's files of the
// picker's games, fetched before the picker loads.
#include <functional>
#include <memory>

namespace qf {
class Stage;
}

namespace services {
class DailyLevelUpdater;
class ServerAddresses;
} // namespace services

namespace host {

class ALSettings;

class DailyUpdate {
public:
  // The daily files' game name of the picker build.
  static constexpr const char* GAME_NAME = "vrn";

  // The day's files come from the servers of `servers`, which outlive the update.
  DailyUpdate(qf::Stage& stage, const ALSettings& settings, const services::ServerAddresses& servers)
      : stage_(stage), settings_(settings), servers_(servers) {}

  // Runs the update when the settings ask for one, then `done`, however it
  // ends; without one, `done` at once. The updater shows its own progress.
  void run(std::function<void()> done);
  // Once started, else null.
  const std::shared_ptr<services::DailyLevelUpdater>& updater() const { return updater_; }

private:
  qf::Stage& stage_;
  const ALSettings& settings_;
  const services::ServerAddresses& servers_;
  std::shared_ptr<services::DailyLevelUpdater> updater_;
};

} // namespace host

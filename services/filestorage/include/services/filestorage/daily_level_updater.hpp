#pragma once
// The daily file update: fetches the list of current files of one game from
// the daily-file server, downloads those whose version tag differs from the
// stored one while its screen shows the progress and offers a skip, and then
// completes, whatever happened.
#include "services/filestorage/daily_level_file_loader.hpp"
#include "services/filestorage/daily_level_updater_ui.hpp"

#include "qf/http.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qf {
class Stage;
}

namespace services {

class ServerAddresses;

class DailyLevelUpdater {
public:
  // Starts the update on `stage` for `gameName` from the daily-files server
  // of `servers`; `onComplete` is called once, on a later turn, whatever the
  // outcome (what it throws is ignored). The update keeps itself alive until
  // then; the pointer lets a caller look on.
  static std::shared_ptr<DailyLevelUpdater> create(qf::Stage& stage, const ServerAddresses& servers,
                                                   const std::string& gameName, std::function<void()> onComplete);
  ~DailyLevelUpdater();
  DailyLevelUpdater(const DailyLevelUpdater&) = delete;
  DailyLevelUpdater& operator=(const DailyLevelUpdater&) = delete;

  // The server base, "daily_level/", the game name and "/".
  const std::string& listAddress() const { return listAddress_; }
  // Null once the update has completed.
  const std::shared_ptr<DailyLevelUpdaterUI>& screen() const { return screen_; }
  const std::vector<std::unique_ptr<DailyLevelFileLoader>>& loaders() const { return loaders_; }
  bool completed() const { return completed_; }

private:
  DailyLevelUpdater(const ServerAddresses& servers, const std::string& gameName, std::function<void()> onComplete);
  void start(qf::Stage& stage);
  void onList(qf::HttpOutcome outcome, const qf::HttpResponse& response);
  void startLoaders(const std::string& listText);
  void onFrame();
  double meanProgress() const;
  void complete();

  std::string listAddress_;
  std::function<void()> onComplete_;
  std::shared_ptr<DailyLevelUpdaterUI> screen_;
  qf::EventListener onSkip_, onFrame_;
  qf::HttpHandle listRequest_;
  std::vector<std::unique_ptr<DailyLevelFileLoader>> loaders_;
  std::shared_ptr<DailyLevelUpdater> self_;
  bool completed_ = false;
};

} // namespace services

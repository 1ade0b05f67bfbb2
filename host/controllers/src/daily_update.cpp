/*
 * Starts the level updater if the dup setting is present; otherwise done runs at once, before run
 * returns.
 */
#include "host/controllers/daily_update.hpp"

#include "host/core/settings.hpp"

#include "services/filestorage/daily_level_updater.hpp"

namespace host {

void DailyUpdate::run(std::function<void()> done) {
  if (!settings_.has("dup")) return done();
  updater_ = services::DailyLevelUpdater::create(stage_, servers_, GAME_NAME, std::move(done));
}

} // namespace host

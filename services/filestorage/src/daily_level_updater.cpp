#include "services/filestorage/daily_level_updater.hpp"

#include "daily_file_list.hpp"
#include "daily_file_rules.hpp"
#include "services/filestorage/file_storage.hpp"
#include "services/port/server_addresses.hpp"

#include "qf/domain.hpp"
#include "qf/log.hpp"
#include "qf/loop.hpp"
#include "qf/stage.hpp"

#include <set>

namespace services {
namespace {

void log(const std::string& text) { qf::log::info("[DailyUpdater] " + text); }

} // namespace

std::shared_ptr<DailyLevelUpdater> DailyLevelUpdater::create(qf::Stage& stage, const ServerAddresses& servers,
                                                             const std::string& gameName,
                                                             std::function<void()> onComplete) {
  std::shared_ptr<DailyLevelUpdater> updater(new DailyLevelUpdater(servers, gameName, std::move(onComplete)));
  updater->self_ = updater;
  updater->start(stage);
  return updater;
}

DailyLevelUpdater::DailyLevelUpdater(const ServerAddresses& servers, const std::string& gameName,
                                     std::function<void()> onComplete)
    : listAddress_(servers.base(MakerServer::DailyFiles) + "daily_level/" + daily_files::percentEncoded(gameName) + "/"),
      onComplete_(std::move(onComplete)) {}

DailyLevelUpdater::~DailyLevelUpdater() { listRequest_.cancel(); }

void DailyLevelUpdater::start(qf::Stage& stage) {
  qf::Domain::Scope hostCode(nullptr);
  screen_ = qf::make<DailyLevelUpdaterUI>(stage.contentWidth(), stage.contentHeight());
  onSkip_ = qf::EventListener([this](qf::Event&) {
    qf::trace::write("files", "daily update skipped");
    complete();
  });
  screen_->addEventListener(DailyLevelUpdaterUI::EVENT_SKIP, onSkip_);
  stage.addChild(screen_);
  qf::trace::write("files", "daily list " + listAddress_);
  if (isPlaceholderAddress(listAddress_)) {
    // No daily-files server was set for this run: nothing is asked, and the
    // update ends on a later turn as one whose server could not be reached.
    qf::Loop::instance().post([weak = std::weak_ptr<DailyLevelUpdater>(self_)] {
      qf::HttpResponse none;
      none.error = "no server configured";
      if (auto self = weak.lock()) self->onList(qf::HttpOutcome::IoError, none);
    });
    return;
  }
  qf::HttpOptions options;
  options.maxBodyBytes = daily_files::MAX_LIST_BYTES;
  listRequest_ = qf::HttpRequest::send(
      qf::HttpMethod::Get, listAddress_, {}, {},
      [this](qf::HttpOutcome outcome, const qf::HttpResponse& response) { onList(outcome, response); }, {}, options);
}

void DailyLevelUpdater::onList(qf::HttpOutcome outcome, const qf::HttpResponse& response) {
  if (outcome != qf::HttpOutcome::Ok || response.status < 200 || response.status > 299) {
    qf::trace::write("files", "daily list failed: " + (outcome == qf::HttpOutcome::Ok
                                                           ? "status " + std::to_string(response.status)
                                                           : response.error));
    log("XML Load error");
    complete();
    return;
  }
  startLoaders(response.text());
}

void DailyLevelUpdater::startLoaders(const std::string& listText) {
  auto list = parseDailyFileList(listText);
  if (!list) {
    qf::trace::write("files", "daily list is no readable XML document");
    log("XML Load error");
    complete();
    return;
  }
  qf::trace::write("files", "daily list: " + std::to_string(list->entries.size()) + " files");
  if (list->dropped) log("Skipped " + std::to_string(list->dropped) + " files past the first " +
                         std::to_string(daily_files::MAX_ENTRIES));
  std::set<std::string> taken;
  std::filesystem::path folder = FileStorage::getStorageDirectory();
  for (const DailyFileEntry& entry : list->entries) {
    if (auto why = daily_files::entryRefusal(entry.name, entry.md5, entry.size)) {
      log("Skipped \"" + entry.name + "\": " + *why);
      continue;
    }
    if (daily_files::packagedIsCodeModule(entry.name)) {
      log("Skipped \"" + entry.name + "\": the name of a packaged code module");
      continue;
    }
    if (!taken.insert(entry.name).second) {
      log("Skipped \"" + entry.name + "\": listed twice");
      continue;
    }
    if (FileStorage::storedTag(entry.name) == entry.md5) {
      qf::trace::write("files", "current " + entry.name);
      continue;
    }
    auto loader = std::make_unique<DailyLevelFileLoader>(entry.name, entry.md5, entry.size);
    loader->startDownload(listAddress_ + daily_files::percentEncoded(entry.name), folder / entry.name);
    loaders_.push_back(std::move(loader));
  }
  if (loaders_.empty()) {
    log("No updates");
    complete();
    return;
  }
  log("Need to update " + std::to_string(loaders_.size()));
  screen_->setProgress(meanProgress());
  qf::Domain::Scope hostCode(nullptr);
  onFrame_ = qf::EventListener([this](qf::Event&) { onFrame(); });
  screen_->addEventListener(qf::Event::ENTER_FRAME, onFrame_);
}

double DailyLevelUpdater::meanProgress() const {
  double sum = 0;
  for (const auto& loader : loaders_) sum += loader->progress();
  return loaders_.empty() ? 0 : sum / double(loaders_.size());
}

void DailyLevelUpdater::onFrame() {
  screen_->setProgress(meanProgress());
  for (const auto& loader : loaders_)
    if (loader->downloading()) return;
  log("Load complete");
  complete();
}

void DailyLevelUpdater::complete() {
  if (completed_) return;
  completed_ = true;
  // Kept until the end of this call, which may run inside one of its own handlers.
  std::shared_ptr<DailyLevelUpdater> keep = std::move(self_);
  listRequest_.cancel();
  for (const auto& loader : loaders_) loader->cancel();
  if (screen_) {
    screen_->removeEventListener(DailyLevelUpdaterUI::EVENT_SKIP, onSkip_);
    if (onFrame_) screen_->removeEventListener(qf::Event::ENTER_FRAME, onFrame_);
    screen_->destroy();
    screen_.reset();
  }
  auto onComplete = std::move(onComplete_);
  onComplete_ = nullptr;
  try {
    if (onComplete) onComplete();
  } catch (...) {
    // Whatever the caller's start raises must not undo the update's end.
  }
}

} // namespace services

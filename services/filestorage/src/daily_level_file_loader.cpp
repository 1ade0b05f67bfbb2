#include "services/filestorage/daily_level_file_loader.hpp"

#include "daily_file_rules.hpp"
#include "stored_copy.hpp"
#include "services/port/server_addresses.hpp"

#include "qf/domain.hpp"
#include "qf/log.hpp"

#include <algorithm>

namespace services {
namespace {

void refuse(const std::string& name, const std::string& why) {
  qf::log::info("[DailyUpdater] Refused " + name + ": " + why);
}

} // namespace

DailyLevelFileLoader::DailyLevelFileLoader(std::string name, std::string md5, std::int64_t size)
    : name_(std::move(name)), md5_(std::move(md5)), size_(size) {}

DailyLevelFileLoader::~DailyLevelFileLoader() { request_.cancel(); }

void DailyLevelFileLoader::startDownload(const std::string& remotePath, const std::filesystem::path& localFile) {
  if (downloading_) return;
  localFile_ = localFile;
  downloading_ = true;
  complete_ = false;
  qf::HttpOptions options;
  // More than the listed size can never be the listed file.
  options.maxBodyBytes = std::clamp<std::int64_t>(size_, 0, daily_files::MAX_FILE_BYTES);
  qf::trace::write("files", "download " + name_ + " from " + remotePath);
  if (isPlaceholderAddress(remotePath)) {
    qf::trace::write("files", "download " + name_ + " failed: no server configured");
    return finish(false);
  }
  qf::Domain::Scope hostCode(nullptr);
  request_ = qf::HttpRequest::send(
      qf::HttpMethod::Get, remotePath, {}, {},
      [this](qf::HttpOutcome outcome, const qf::HttpResponse& response) { onComplete(outcome, response); },
      [this](std::int64_t received, std::int64_t total) { onProgress(received, total); }, options);
}

void DailyLevelFileLoader::cancel() {
  if (request_.pending()) qf::trace::write("files", "download " + name_ + " cancelled");
  request_.cancel();
  downloading_ = false;
}

void DailyLevelFileLoader::onProgress(std::int64_t received, std::int64_t total) {
  if (total > 0) progress_ = double(received) / double(total);
  else if (size_ > 0) progress_ = double(received) / double(size_);
}

void DailyLevelFileLoader::onComplete(qf::HttpOutcome outcome, const qf::HttpResponse& response) {
  if (outcome != qf::HttpOutcome::Ok || response.status < 200 || response.status > 299) {
    std::string why = outcome == qf::HttpOutcome::Ok ? "status " + std::to_string(response.status) : response.error;
    qf::trace::write("files", "download " + name_ + " failed: " + why);
    finish(false);
    return;
  }
  const qf::Bytes& bytes = response.body;
  auto kind = daily_files::dataKindOf(name_);
  if (std::int64_t(bytes.size()) != size_) {
    refuse(name_, std::to_string(bytes.size()) + " bytes where the list says " + std::to_string(size_));
  } else if (!daily_files::digestMatches(bytes, md5_)) {
    refuse(name_, "its digest is not the listed one");
  } else if (!kind || !daily_files::contentFits(*kind, bytes)) {
    refuse(name_, "its content is not of the kind its name says");
  } else if (auto why = replaceStoredCopy(localFile_, bytes, md5_)) {
    qf::log::info("[DailyUpdater] Could not store " + name_ + ": " + *why);
  } else {
    qf::trace::write("files", "replaced " + name_ + " (" + std::to_string(bytes.size()) + " bytes, tag " + md5_ + ")");
    finish(true);
    return;
  }
  finish(false);
}

void DailyLevelFileLoader::finish(bool written) {
  progress_ = 1;
  downloading_ = false;
  complete_ = written;
}

} // namespace services

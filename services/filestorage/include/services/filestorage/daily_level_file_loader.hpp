#pragma once
// One file of the daily update: its download, checked against the list entry
// it came from before it takes the place of the stored copy.
#include "qf/http.hpp"

#include <cstdint>
#include <filesystem>
#include <string>

namespace services {

class DailyLevelFileLoader {
public:
  DailyLevelFileLoader(std::string name, std::string md5, std::int64_t size);
  ~DailyLevelFileLoader();
  DailyLevelFileLoader(const DailyLevelFileLoader&) = delete;
  DailyLevelFileLoader& operator=(const DailyLevelFileLoader&) = delete;

  // Fetches `remotePath` as bytes into `localFile`; ignored while a download runs.
  // The file is replaced only when the reply is a success of exactly `size`
  // bytes whose digest is `md5` and whose content is of the data kind its
  // name says; anything else leaves the older copy and its companion.
  void startDownload(const std::string& remotePath, const std::filesystem::path& localFile);
  // Stops the download; writes nothing and reports nothing more.
  void cancel();

  // Bytes received over the announced total, else over `size` (unchanged
  // while both are unknown); 1 once finished or failed.
  double progress() const { return progress_; }
  bool downloading() const { return downloading_; }
  // The file and its companion are written.
  bool complete() const { return complete_; }
  const std::string& name() const { return name_; }

private:
  void onProgress(std::int64_t received, std::int64_t total);
  void onComplete(qf::HttpOutcome outcome, const qf::HttpResponse& response);
  void finish(bool written);

  std::string name_, md5_;
  std::int64_t size_;
  std::filesystem::path localFile_;
  qf::HttpHandle request_;
  double progress_ = 0;
  bool downloading_ = false, complete_ = false;
};

} // namespace services

#pragma once
// Where the desktop's analytics services deliver: each report is written to
// the trace and, when the run names a collector, posted to it as JSON, one
// after another in the order given, so the collector sees a session's start
// before its events. The report's secret members (the tracking id, the API
// key) go only into the posted body, which no trace line shows.
#include "qf/value.hpp"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>

namespace services::analytics {

class Collector : public std::enable_shared_from_this<Collector> {
public:
  // Reports waiting beyond this many are dropped, oldest first.
  static constexpr std::size_t MAX_WAITING = 256;
  // The collector's answer is never read, only its status: a reply body
  // longer than a short acknowledgement is cut off as it arrives.
  static constexpr std::int64_t MAX_REPLY_BYTES = 64 * 1024;

  // Posts to `address`; none keeps reports in the trace only.
  static std::shared_ptr<Collector> create(std::optional<std::string> address);

  // `traceText` is the report as the trace shows it; `body` is posted.
  void deliver(const std::string& traceText, const qf::Value& body);

private:
  explicit Collector(std::optional<std::string> address) : address_(std::move(address)) {}
  void sendNext();

  std::optional<std::string> address_;
  std::deque<std::string> waiting_;
  bool sending_ = false;
};

} // namespace services::analytics

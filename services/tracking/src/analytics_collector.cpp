/*
 * Writes each report to the trace and, given a usable address, queues it as JSON for posting. One
 * post is under way at a time: its completion starts the next, which keeps the reports in order.
 */
#include "analytics_collector.hpp"

#include "services/json/json_values.hpp"
#include "services/port/server_addresses.hpp"

#include "qf/http.hpp"
#include "qf/log.hpp"

namespace services::analytics {
namespace {

qf::HttpOptions replyOptions() {
  qf::HttpOptions options;
  options.maxBodyBytes = Collector::MAX_REPLY_BYTES;
  return options;
}

} // namespace

std::shared_ptr<Collector> Collector::create(std::optional<std::string> address) {
  return std::shared_ptr<Collector>(new Collector(std::move(address)));
}

void Collector::deliver(const std::string& traceText, const qf::Value& body) {
  qf::trace::write("track", traceText);
  if (!address_) return;
  if (isPlaceholderAddress(*address_)) {
    qf::trace::write("track", "collector failed: no server configured");
    return;
  }
  // The report being posted has already left the queue, so the limit counts only those behind it.
  if (waiting_.size() >= MAX_WAITING) {
    waiting_.pop_front();
    qf::trace::write("track", "collector: oldest waiting report dropped");
  }
  waiting_.push_back(toJson(body));
  // While a post is under way its completion handler picks up the new report.
  if (!sending_) sendNext();
}

void Collector::sendNext() {
  if (waiting_.empty()) {
    sending_ = false;
    return;
  }
  sending_ = true;
  std::string body = std::move(waiting_.front());
  waiting_.pop_front();
  // Host code: a game that caused the report may unload, the report goes on.
  qf::Domain::Scope hostCode(nullptr);
  qf::HttpRequest::send(
      qf::HttpMethod::Post, *address_, {{"Content-Type", "application/json"}}, qf::Bytes(body.begin(), body.end()),
      [self = shared_from_this()](qf::HttpOutcome outcome, const qf::HttpResponse& response) {
        if (outcome != qf::HttpOutcome::Ok)
          qf::trace::write("track", "collector failed: " + response.error);
        else if (response.status < 200 || response.status > 299)
          qf::trace::write("track", "collector failed: HTTP " + std::to_string(response.status));
        // Runs after failures too; a failed report is not retried and does not block the rest.
        self->sendNext();
      },
      {}, replyOptions());
}

} // namespace services::analytics

#include "analytics_collector.hpp"

#include "qf/http.hpp"
#include "qf/log.hpp"

#include <nlohmann/json.hpp>

#include <cmath>

namespace services::analytics {
namespace {

using Json = nlohmann::ordered_json;

constexpr int MAX_DEPTH = 32;

Json toJson(const qf::Value& v, int depth) {
  if (depth > MAX_DEPTH) return nullptr;
  switch (v.kind()) {
  case qf::Value::Kind::Flag: return v.flag();
  case qf::Value::Kind::Number: {
    double n = v.number();
    if (!std::isfinite(n)) return nullptr;
    if (n == std::trunc(n) && std::fabs(n) < 9007199254740992.0) return static_cast<std::int64_t>(n);
    return n;
  }
  case qf::Value::Kind::Text: return v.text();
  case qf::Value::Kind::List: {
    Json out = Json::array();
    for (const qf::Value& item : v.list()) out.push_back(toJson(item, depth + 1));
    return out;
  }
  case qf::Value::Kind::Object: {
    Json out = Json::object();
    for (const auto& [key, item] : v.object()) out[key] = toJson(item, depth + 1);
    return out;
  }
  default: return nullptr;
  }
}

} // namespace

std::string jsonText(const qf::Value& value) {
  return toJson(value, 0).dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::shared_ptr<Collector> Collector::create(std::optional<std::string> address) {
  return std::shared_ptr<Collector>(new Collector(std::move(address)));
}

void Collector::deliver(const std::string& traceText, const qf::Value& body) {
  qf::trace::write("track", traceText);
  if (!address_) return;
  if (waiting_.size() >= MAX_WAITING) {
    waiting_.pop_front();
    qf::trace::write("track", "collector: oldest waiting report dropped");
  }
  waiting_.push_back(jsonText(body));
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
        self->sendNext();
      });
}

} // namespace services::analytics

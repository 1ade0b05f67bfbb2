// Notifications as the push service hands them over: read from outside
// input, so anything of another shape reads as empty rather than fails.
#include "services/json/json_values.hpp"
#include "services/push/push_service.hpp"

#include "qf/value.hpp"

namespace services {
namespace {

// Texts as they are; numbers in their shortest form; flags as "true"/"false".
std::string scalarText(const qf::Value& value) {
  if (value.isText()) return value.text();
  if (value.isNumber()) return qf::formatNumber(value.number());
  if (value.isFlag()) return value.flag() ? "true" : "false";
  return "";
}

} // namespace

std::optional<std::string> PushNotification::customValue(std::string_view key) const {
  for (const auto& [name, value] : custom)
    if (name == key) return value;
  return std::nullopt;
}

std::optional<PushNotification> parsePushNotification(std::string_view json) {
  std::optional<qf::Value> read = parseJson(json);
  if (!read || !read->isObject()) return std::nullopt;
  PushNotification notification;
  notification.rawPayload = scalarText(read->get("payload"));
  notification.badge = scalarText(read->get("badge"));
  notification.title = scalarText(read->get("title"));
  qf::Value custom = read->get("custom");
  if (custom.isObject())
    for (const auto& [name, value] : custom.object())
      if (!value.isList() && !value.isObject() && !value.isNull()) notification.custom.emplace_back(name, scalarText(value));
  return notification;
}

} // namespace services

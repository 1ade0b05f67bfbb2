/*
 * Turns an HTTP status and body into either a fault or the parts to merge, testing status, then
 * JSON, then subObjects, and stopping at the first that fails.
 */
#include "server_reply.hpp"

#include "services/json/json_values.hpp"

namespace services::dso {

ServerReply readServerReply(int status, std::string_view body) {
  ServerReply reply;
  if (status < 200 || status > 299) {
    reply.fault = ServerReply::Fault::Status;
    reply.error = "status " + std::to_string(status);
    return reply;
  }
  std::optional<qf::Value> parsed = parseJson(body, &reply.error);
  if (!parsed) {
    reply.fault = ServerReply::Fault::NotJson;
    return reply;
  }
  qf::Value subObjects = parsed->get("subObjects");
  if (!subObjects.isObject()) {
    reply.fault = ServerReply::Fault::NoSubObjects;
    reply.error = std::string(body);
    return reply;
  }
  reply.subObjects = subObjects.object();
  // The settings and package names are optional: a missing or wrongly typed one leaves its field
  // empty without a fault. In the list, a number such as 7 becomes the text "7".
  if (qf::Value settings = parsed->get("serverSettings"); settings.isObject()) reply.serverSettings = settings.object();
  if (qf::Value names = parsed->get("packageNames"); names.isList())
    for (const qf::Value& name : names.list()) reply.packageNames.push_back(name.toString());
  return reply;
}

} // namespace services::dso

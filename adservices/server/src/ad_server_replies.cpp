#include "ads/server/ad_server_replies.hpp"

#include "services/json/json_values.hpp"

#include "qf/value.hpp"

#include <cmath>
#include <limits>

namespace ads {
namespace {

// A weight as the server's number, or as text holding one; anything else is NaN.
double weightOf(const qf::Value* weight) {
  if (!weight || weight->isNull()) return 0;
  if (weight->isNumber()) return weight->number();
  if (weight->isText()) {
    const std::string& text = weight->text();
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    if (!text.empty() && end == text.c_str() + text.size()) return value;
  }
  return std::numeric_limits<double>::quiet_NaN();
}

// A list of {network, weight}; none when it is not a list of objects whose
// networks are texts.
std::optional<std::vector<NetworkWeight>> weightsOf(const qf::Value& list) {
  if (!list.isList()) return std::nullopt;
  std::vector<NetworkWeight> weights;
  for (const qf::Value& entry : list.list()) {
    if (!entry.isObject()) return std::nullopt;
    const qf::Value* network = entry.object().find("network");
    if (!network || !network->isText()) return std::nullopt;
    weights.push_back({network->text(), weightOf(entry.object().find("weight"))});
  }
  return weights;
}

// A present list member: one with the key and a value other than null.
const qf::Value* member(const qf::Object& reply, std::string_view key) {
  const qf::Value* value = reply.find(key);
  return value && !value->isNull() ? value : nullptr;
}

} // namespace

NetworkChoiceReply parseNetworkChoice(std::string_view text) {
  NetworkChoiceReply reply;
  std::optional<qf::Value> value = services::parseJson(text);
  if (!value || !value->isObject()) return reply;
  reply.json = true;
  const qf::Object& object = value->object();
  if (const qf::Value* network = object.find("network"); network && network->isText()) reply.network = network->text();
  if (const qf::Value* list = member(object, "packageNetworkWeights")) {
    reply.packageWeights = weightsOf(*list);
    if (!reply.packageWeights) return reply;
  }
  if (const qf::Value* list = member(object, "defaultNetworkWeights")) {
    reply.defaultWeights = weightsOf(*list);
    if (!reply.defaultWeights) return reply;
  }
  reply.whole = true;
  return reply;
}

RewardOrderReply parseRewardOrder(std::string_view text) {
  RewardOrderReply reply;
  std::optional<qf::Value> value = services::parseJson(text);
  if (!value) return reply;
  if (!value->isList()) {
    reply.kind = RewardOrderReply::Kind::NotAList;
    return reply;
  }
  reply.kind = RewardOrderReply::Kind::Order;
  for (const qf::Value& item : value->list()) {
    if (item.isList() || item.isObject()) continue;
    reply.names.push_back(item.isNull() ? "null" : item.toString());
  }
  return reply;
}

} // namespace ads

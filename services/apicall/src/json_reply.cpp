/*
 * Reads JSON text with a parser set not to throw, then copies the tree into a qf::Value, and
 * answers nullopt for each kind of refusal.
 */
#include "json_reply.hpp"

#include <nlohmann/json.hpp>

namespace services::api {
namespace {

using Json = nlohmann::ordered_json;

// Leaves all levels of toValue at once; parseReply catches it.
struct TooDeep {};

qf::Value toValue(const Json& j, int depth) {
  // The outermost value has depth 0, so 65 nested lists still pass and the 66th is refused.
  if (depth > MAX_REPLY_DEPTH) throw TooDeep{};
  switch (j.type()) {
  case Json::value_t::boolean: return j.get<bool>();
  case Json::value_t::number_integer:
  case Json::value_t::number_unsigned:
  // Whole numbers become doubles too, exact only up to 2^53.
  case Json::value_t::number_float: return j.get<double>();
  case Json::value_t::string: return j.get<std::string>();
  case Json::value_t::array: {
    qf::List list;
    for (const Json& item : j) list.push_back(toValue(item, depth + 1));
    return list;
  }
  case Json::value_t::object: {
    qf::Object object;
    for (auto it = j.begin(); it != j.end(); ++it) object.set(it.key(), toValue(it.value(), depth + 1));
    return object;
  }
  // JSON's null ends here as an empty value.
  default: return {};
  }
}

} // namespace

std::optional<qf::Value> parseReply(std::string_view text, std::size_t maxBytes) {
  if (text.size() > maxBytes) return std::nullopt;
  Json parsed = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (parsed.is_discarded()) return std::nullopt;
  try {
    return toValue(parsed, 0);
  } catch (const TooDeep&) {
    return std::nullopt;
  }
}

} // namespace services::api

/*
 * Turns JSON text into values and back by walking the tree recursively in each direction. Reading
 * checks the size, parses without exceptions and then converts, and any failure refuses the whole
 * text. Writing does not refuse: a part that cannot be carried becomes null in its place. The
 * ordered JSON type keeps members in sequence.
 */
#include "services/json/json_values.hpp"

#include <nlohmann/json.hpp>

#include <cmath>

namespace services {
namespace {

using Json = nlohmann::ordered_json;

struct TooDeep {};

// The outermost value has depth 0, so 65 nested lists still pass, with the innermost at 64, and a
// 66th throws. The exception unwinds the whole recursion to parseJson().
qf::Value toValue(const Json& j, int depth) {
  if (depth > MAX_JSON_DEPTH) throw TooDeep{};
  switch (j.type()) {
  case Json::value_t::boolean: return j.get<bool>();
  case Json::value_t::number_integer:
  case Json::value_t::number_unsigned:
  case Json::value_t::number_float: return j.get<double>();
  case Json::value_t::string: return j.get<std::string>();
  case Json::value_t::array: {
    qf::List list;
    list.reserve(j.size());
    for (const Json& item : j) list.push_back(toValue(item, depth + 1));
    return list;
  }
  case Json::value_t::object: {
    qf::Object object;
    for (auto it = j.begin(); it != j.end(); ++it) object.set(it.key(), toValue(it.value(), depth + 1));
    return object;
  }
  default: return {};
  }
}

Json toJsonValue(const qf::Value& v, int depth) {
  if (depth > MAX_JSON_DEPTH) return nullptr;
  switch (v.kind()) {
  case qf::Value::Kind::Flag: return v.flag();
  case qf::Value::Kind::Number: {
    double n = v.number();
    if (!std::isfinite(n)) return nullptr;
    // Below 2^53 whole doubles are exact and fit the integer type, so 2.0 is written as 2, while
    // 1e300 stays a double.
    if (n == std::trunc(n) && std::fabs(n) < 9007199254740992.0) return static_cast<std::int64_t>(n);
    return n;
  }
  case qf::Value::Kind::Text: return v.text();
  case qf::Value::Kind::List: {
    // Starting from an explicit array makes an empty list come out as [] instead of null.
    Json out = Json::array();
    for (const qf::Value& item : v.list()) out.push_back(toJsonValue(item, depth + 1));
    return out;
  }
  case qf::Value::Kind::Object: {
    Json out = Json::object();
    for (const auto& [key, item] : v.object()) out[key] = toJsonValue(item, depth + 1);
    return out;
  }
  default: return nullptr;
  }
}

} // namespace

std::optional<qf::Value> parseJson(std::string_view text, std::string* error) {
  auto fail = [error](std::string why) -> std::optional<qf::Value> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  if (text.size() > MAX_JSON_BYTES)
    return fail(std::to_string(text.size()) + " bytes is larger than " + std::to_string(MAX_JSON_BYTES));
  Json parsed = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (parsed.is_discarded()) return fail("not JSON");
  try {
    return toValue(parsed, 0);
  } catch (const TooDeep&) {
    return fail("values nest deeper than " + std::to_string(MAX_JSON_DEPTH) + " levels");
  }
}

std::string toJson(const qf::Value& value) {
  // Invalid UTF-8 in a text is replaced rather than stopping the write.
  return toJsonValue(value, 0).dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace services

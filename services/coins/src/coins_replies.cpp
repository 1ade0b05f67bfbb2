/*
 * Reads reply values into plain containers, checking the shape at each step. The list readers tell
 * "no list" apart from "an empty list", so a caller can keep what it knew in the first case.
 */
#include "coins_replies.hpp"

namespace services::coins {

std::string textOf(const qf::Value& value) {
  if (value.isText()) return value.text();
  if (value.isNumber()) return qf::formatNumber(value.number());
  return {};
}

std::string errorText(const qf::Value& reply) {
  qf::Value error = reply.get("error");
  return error.isText() ? error.text() : error.debugString();
}

bool mergeBalance(const qf::Value& entries, std::map<std::string, double>& balance) {
  if (!entries.isList()) return false;
  for (const qf::Value& entry : entries.list()) {
    std::string currency = textOf(entry.get("currency_id"));
    qf::Value amount = entry.get("amount");
    // An entry without a currency or a numeric amount is skipped; of two entries for one currency
    // the later wins.
    if (!currency.empty() && amount.isNumber()) balance[currency] = amount.number();
  }
  return true;
}

std::optional<std::vector<std::string>> appIds(const qf::Value& entries) {
  if (!entries.isList()) return std::nullopt;
  std::vector<std::string> ids;
  // An entry without a usable id adds an empty text, so the result is as long as the list.
  for (const qf::Value& entry : entries.list()) ids.push_back(textOf(entry.get("app_id")));
  return ids;
}

std::optional<std::map<std::string, qf::Value>> currencySchemas(const qf::Value& schemas) {
  if (!schemas.isList()) return std::nullopt;
  std::map<std::string, qf::Value> byCurrency;
  for (const qf::Value& schema : schemas.list()) {
    std::string currency = textOf(schema.get("currency"));
    if (!currency.empty()) byCurrency[currency] = schema;
  }
  return byCurrency;
}

} // namespace services::coins

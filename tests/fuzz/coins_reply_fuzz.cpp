// Coins server replies as the coins client reads them: a balance, an apps
// list, an install grant's reply and the currency schemas.
#include "coins_replies.hpp"
#include "services/json/json_values.hpp"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto reply = services::parseJson(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!reply) return 0;
  std::map<std::string, double> balance;
  services::coins::mergeBalance(*reply, balance);
  services::coins::mergeBalance(reply->get("balance"), balance);
  services::coins::appIds(*reply);
  services::coins::appIds(reply->get("apps"));
  services::coins::currencySchemas(*reply);
  services::coins::errorText(*reply);
  return 0;
}

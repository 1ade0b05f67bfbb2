#pragma once
// What the coins client takes from the server's replies. Replies come from
// outside: anything of another shape than expected changes nothing.
#include "qf/value.hpp"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace services::coins {

// Texts as they are, numbers in their shortest form; anything else empty.
std::string textOf(const qf::Value& value);
// The "error" of a reply as a line of the debug log.
std::string errorText(const qf::Value& reply);

// A list of {"currency_id", "amount"} entries: each listed currency takes its
// amount, the others keep theirs. False when `entries` is no list.
bool mergeBalance(const qf::Value& entries, std::map<std::string, double>& balance);
// A list of {"app_id"} entries as ids in reply order; none when no list.
std::optional<std::vector<std::string>> appIds(const qf::Value& entries);
// A list of schemas by their "currency"; none when no list.
std::optional<std::map<std::string, qf::Value>> currencySchemas(const qf::Value& schemas);

} // namespace services::coins

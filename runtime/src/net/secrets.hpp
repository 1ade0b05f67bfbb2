#pragma once
// What the trace must not show: secret header values, query parameters,
// argument values, and texts that look like keys.
#include <string>
#include <string_view>

namespace qf::net {

inline constexpr std::string_view kMasked = "***";

// Whether a header, parameter or member name names a secret: it contains
// "token", "key", "secret", "password" or "auth", in any letter case.
bool isSecretName(std::string_view name);

// A text of 20 or more characters, made only of ASCII letters, digits, '-'
// and '_', with at least one letter and one digit: the shape of API keys and
// tokens. Plain words and sentences do not match.
bool looksLikeKey(std::string_view text);

// Whether a query parameter carries the player's own data: exactly "email"
// or "name", in any letter case ("gameName" does not).
bool isPersonalParameter(std::string_view name);

// The address with the values of secret and personal query parameters and
// any password in the authority shown as "***".
std::string maskUrl(std::string_view url);

} // namespace qf::net

/*
 * Decides which names and texts count as secret and masks them in addresses. maskUrl() first hides
 * a password in the authority, then goes through the query one parameter at a time, and keeps path
 * and fragment as they are.
 */
#include "secrets.hpp"

#include <algorithm>
#include <array>
#include <cctype>

namespace qf::net {

bool isSecretName(std::string_view name) {
  static constexpr std::array<std::string_view, 5> words{"token", "key", "secret", "password", "auth"};
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  // The word may stand anywhere, so "Authorization" matches through "auth", and "monkey" through
  // "key".
  return std::any_of(words.begin(), words.end(), [&](std::string_view w) { return lower.find(w) != std::string::npos; });
}

bool looksLikeKey(std::string_view text) {
  if (text.size() < 20) return false;
  bool letter = false, digit = false;
  // A 36-character UUID with letters, digits and dashes matches; a space, a dot or any other
  // character ends the check with false.
  for (unsigned char c : text) {
    if (std::isalpha(c)) letter = true;
    else if (std::isdigit(c)) digit = true;
    else if (c != '-' && c != '_') return false;
  }
  return letter && digit;
}

bool isPersonalParameter(std::string_view name) {
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower == "email" || lower == "name";
}

namespace {

// "user:password@" in the authority keeps the user only.
std::string maskAuthority(std::string_view url) {
  std::size_t start = url.find("://");
  if (start == std::string_view::npos) return std::string(url);
  start += 3;
  std::size_t end = url.find_first_of("/?#", start);
  std::string_view authority = url.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
  std::size_t at = authority.rfind('@');
  std::size_t colon = authority.find(':');
  if (at == std::string_view::npos || colon == std::string_view::npos || colon > at) return std::string(url);
  std::string out(url.substr(0, start + colon + 1));
  out += kMasked;
  out += url.substr(start + at);
  return out;
}

} // namespace

std::string maskUrl(std::string_view url) {
  std::string masked = maskAuthority(url);
  std::size_t query = masked.find('?');
  if (query == std::string::npos) return masked;
  std::size_t fragment = masked.find('#', query);
  std::string out = masked.substr(0, query + 1);
  std::string_view params = std::string_view(masked).substr(query + 1, fragment == std::string::npos ? std::string::npos
                                                                                                    : fragment - query - 1);
  while (true) {
    std::size_t amp = params.find('&');
    std::string_view param = params.substr(0, amp);
    std::size_t eq = param.find('=');
    // A parameter without '=' has no value to hide and is kept. "?key=1&x=2#f" comes out as
    // "?key=***&x=2#f".
    if (eq != std::string_view::npos && (isSecretName(param.substr(0, eq)) || isPersonalParameter(param.substr(0, eq)))) {
      out += param.substr(0, eq + 1);
      out += kMasked;
    } else {
      out += param;
    }
    if (amp == std::string_view::npos) break;
    out += '&';
    params.remove_prefix(amp + 1);
  }
  if (fragment != std::string::npos) out += masked.substr(fragment);
  return out;
}

} // namespace qf::net

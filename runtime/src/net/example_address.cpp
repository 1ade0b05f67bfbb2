/*
 * Tells whether a URL's host is "example" or ends in ".example", ignoring case, user info, port
 * and one trailing dot.
 */
#include "qf/http.hpp"

#include <cctype>
#include <string>

namespace qf {

bool isExampleAddress(std::string_view url) {
  std::size_t scheme = url.find("://");
  if (scheme == std::string_view::npos) return false;
  std::string_view rest = url.substr(scheme + 3);
  std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  // User info goes first because it may hold a colon: cutting "u:p@example:80" at the colon would
  // leave "u".
  if (std::size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
  std::string host(authority.substr(0, authority.find(':')));
  for (char& c : host) c = char(std::tolower(static_cast<unsigned char>(c)));
  if (host.ends_with('.')) host.pop_back();
  return host == "example" || host.ends_with(".example");
}

} // namespace qf

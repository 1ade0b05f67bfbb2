/*
 * Splits an address at its first "://" and joins it again; without that mark the protocol stays
 * unset and the whole text is the rest.
 */
#include "host/core/simple_url.hpp"

namespace host {

SimpleURL SimpleURL::parseString(std::string_view url) {
  std::size_t at = url.find("://");
  if (at == std::string_view::npos) return {std::nullopt, std::string(url)};
  return {std::string(url.substr(0, at)), std::string(url.substr(at + 3))};
}

std::string SimpleURL::address() const { return protocol ? *protocol + "://" + rest : rest; }

} // namespace host

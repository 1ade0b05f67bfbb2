#pragma once
// Characters of a UTF-8 text, as the extensions' rules count them.
#include <cstddef>
#include <string_view>

namespace services {

inline std::size_t utf8Length(std::string_view text) {
  std::size_t count = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++count;
  return count;
}

} // namespace services

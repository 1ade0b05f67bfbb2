/*
 * Keeps ASCII letters, digits and the bytes in alsoKept, and writes any other byte as '%' and two
 * upper-case hex digits, so a space becomes %20. A zero byte is escaped even if alsoKept holds it.
 */
#include "qf/percent_encoding.hpp"

namespace qf {

std::string percentEncode(std::string_view text, std::string_view alsoKept) {
  static constexpr char HEX[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                 (c != 0 && alsoKept.find(char(c)) != std::string_view::npos);
    if (plain) {
      out += char(c);
    } else {
      out += '%';
      out += HEX[c >> 4];
      out += HEX[c & 15];
    }
  }
  return out;
}

} // namespace qf

/*
 * Appends text with backslashes and control characters written as escapes, so that it stays on one
 * line; bytes from 0x80 up pass unchanged, which keeps UTF-8 whole.
 */
#include "qf/internal/escape.hpp"

namespace qf::internal {

void appendEscaped(std::string& out, std::string_view text) {
  static constexpr char hex[] = "0123456789abcdef";
  for (char c : text) {
    auto b = static_cast<unsigned char>(c);
    switch (c) {
    case '\\': out += "\\\\"; break;
    case '\n': out += "\\n"; break;
    case '\r': out += "\\r"; break;
    case '\t': out += "\\t"; break;
    default:
      if (b < 0x20 || b == 0x7F) {
        out += "\\x";
        // Byte 0x1B becomes \x1b.
        out += hex[b >> 4];
        out += hex[b & 15];
      } else {
        out += c;
      }
    }
  }
}

} // namespace qf::internal

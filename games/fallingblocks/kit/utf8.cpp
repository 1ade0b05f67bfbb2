/*
 * Steps through UTF-8 by lead byte: length follows decode's offsets to the end, and first decodes
 * once at 0.
 */
#include "utf8.hpp"

namespace fallingblocks::utf8 {

Step decode(std::string_view text, std::size_t at) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = byte(at);
  int extra = lead >= 0xF0 && lead < 0xF5 ? 3 : lead >= 0xE0 && lead < 0xF0 ? 2 : lead >= 0xC2 && lead < 0xE0 ? 1 : 0;
  // Keeps the lead's payload bits: C3 A9 starts as 3, then (3 << 6) | 0x29 gives 0xE9.
  char32_t ch = lead & (0x3F >> extra);
  for (int i = 1; i <= extra; ++i) {
    // A cut sequence gives up only its lead.
    if (at + i >= text.size() || (byte(at + i) & 0xC0) != 0x80) return {lead, at + 1};
    ch = (ch << 6) | (byte(at + i) & 0x3F);
  }
  return {extra ? ch : lead, at + extra + 1};
}

std::size_t length(std::string_view text) {
  std::size_t n = 0;
  for (std::size_t at = 0; at < text.size(); at = decode(text, at).next) ++n;
  return n;
}

char32_t first(std::string_view text) { return text.empty() ? 0 : decode(text, 0).ch; }

} // namespace fallingblocks::utf8

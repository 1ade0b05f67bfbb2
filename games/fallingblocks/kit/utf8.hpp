#pragma once
// The game's texts are UTF-8; fonts, labels and wrapping walk them one
// character (code point) at a time.
#include <cstddef>
#include <string_view>

namespace fallingblocks::utf8 {

// The character starting at `at` and the byte after it. A byte that starts
// no well-formed sequence stands for itself, so nothing loops or skips text.
struct Step {
  char32_t ch;
  std::size_t next;
};
Step decode(std::string_view text, std::size_t at);

// The number of characters.
std::size_t length(std::string_view text);
// The first character, or 0 for an empty text.
char32_t first(std::string_view text);

} // namespace fallingblocks::utf8

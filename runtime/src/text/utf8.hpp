#pragma once
// UTF-8 text as the text fields keep it: character counts and offsets.
#include <string>
#include <string_view>
#include <vector>

namespace qf::utf8 {

// `s` with invalid sequences replaced by U+FFFD and NUL characters dropped.
std::string sanitized(std::string_view s);
int length(std::string_view s);
// Byte offset of character `index` (clamped to the text).
std::size_t offset(std::string_view s, int index);
std::u32string decode(std::string_view s);
void append(std::string& out, char32_t c);
// Both end a line: code tends to write "\n", typing and older content "\r".
inline bool isLineBreak(char32_t c) { return c == U'\n' || c == U'\r'; }

} // namespace qf::utf8

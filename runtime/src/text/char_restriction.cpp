/*
 * Turns a pattern into an ordered list of character spans; a test lets the last span that holds
 * the character decide.
 */
#include "text/char_restriction.hpp"

#include "text/utf8.hpp"

namespace qf {

CharRestriction::CharRestriction(std::string_view pattern) {
  std::u32string p = utf8::decode(pattern);
  allowedByDefault_ = p.empty() || p[0] == U'^';
  bool allowing = true;
  std::size_t i = 0;
  // The character at i, escaped or not; advances past it.
  auto literal = [&] {
    if (p[i] == U'\\' && i + 1 < p.size()) ++i;
    return p[i++];
  };
  while (i < p.size()) {
    if (p[i] == U'^') {
      allowing = !allowing;
      ++i;
      continue;
    }
    char32_t first = literal(), last = first;
    // A "-" that ends the pattern stands for itself: "a-" makes two spans, "a" and "-".
    if (i + 1 < p.size() && p[i] == U'-') {
      ++i;
      last = literal();
    }
    spans_.push_back({first, last, allowing});
  }
}

bool CharRestriction::allows(char32_t c) const {
  bool allowed = allowedByDefault_;
  // No early exit, since later spans override: with "a-z^e", "e" is first allowed, then excluded,
  // while "5" meets no span and keeps the default, false.
  for (const Span& s : spans_)
    if (c >= s.first && c <= s.last) allowed = s.allowed;
  return allowed;
}

} // namespace qf

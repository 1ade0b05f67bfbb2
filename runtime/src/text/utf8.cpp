/*
 * Converts between UTF-8 bytes and characters with GLib. The functions that walk a text don't
 * check it, so text from outside has to go through sanitized first.
 */
#include "text/utf8.hpp"

#include <glib.h>

#include <algorithm>
#include <cstring>

namespace qf::utf8 {

std::string sanitized(std::string_view s) {
  std::string text(s);
  // Done first, since strlen below would stop at an inner NUL and lose the rest.
  std::erase(text, '\0');
  gchar* valid = g_utf8_make_valid(text.data(), gssize(text.size()));
  std::string out(valid, std::strlen(valid));
  g_free(valid);
  return out;
}

int length(std::string_view s) { return int(g_utf8_strlen(s.data(), gssize(s.size()))); }

std::size_t offset(std::string_view s, int index) {
  std::size_t at = 0;
  for (int i = 0; i < index && at < s.size(); ++i) at = std::size_t(g_utf8_next_char(s.data() + at) - s.data());
  return std::min(at, s.size());
}

std::u32string decode(std::string_view s) {
  std::u32string out;
  for (const char* p = s.data(); p < s.data() + s.size(); p = g_utf8_next_char(p)) out += char32_t(g_utf8_get_char(p));
  return out;
}

void append(std::string& out, char32_t c) {
  // GLib writes up to six bytes and no ending NUL, so the returned count sets the length.
  char buf[6];
  out.append(buf, std::size_t(g_unichar_to_utf8(gunichar(c), buf)));
}

} // namespace qf::utf8

#pragma once
// Which characters typing may enter into a field.
#include <string_view>
#include <vector>

namespace qf {

// Read from a pattern of characters and ranges ("a-z0-9") that are allowed;
// "^" switches to characters that are excluded (and a second one back), later
// entries win over earlier ones, and "\" takes the next character as itself.
// A pattern that starts with "^" allows everything it does not exclude; an
// empty pattern allows all.
class CharRestriction {
public:
  explicit CharRestriction(std::string_view pattern);
  bool allows(char32_t c) const;

private:
  struct Span {
    char32_t first, last;
    bool allowed;
  };
  std::vector<Span> spans_;
  bool allowedByDefault_ = false;
};

} // namespace qf

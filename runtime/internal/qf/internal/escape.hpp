#pragma once
// One rule for text that must stay on one line (trace lines, tree dumps):
// line breaks and other control bytes become \n, \r, \t or \xNN and a
// backslash is doubled, so the text reads back unambiguously. Other bytes
// (UTF-8 included) are kept as they are.
#include <string>
#include <string_view>

namespace qf::internal {

void appendEscaped(std::string& out, std::string_view text);

} // namespace qf::internal

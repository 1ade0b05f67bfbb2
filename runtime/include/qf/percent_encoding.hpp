#pragma once
// Percent-encoding: every byte but ASCII letters, digits and the ones a caller
// keeps becomes "%" and two upper-case hex digits. Addresses keep the
// unreserved marks; file names built from outside text keep fewer.
#include <string>
#include <string_view>

namespace qf {

std::string percentEncode(std::string_view text, std::string_view alsoKept);

// A component of an address (a query key or value, a path segment), with the
// marks that browsers' encodeURIComponent keeps.
inline std::string encodeURIComponent(std::string_view text) { return percentEncode(text, "-_.!~*'()"); }

} // namespace qf

#pragma once
// The MD5 digest that the daily-file list names each file by. It only tells
// an intact copy from a damaged or different one; nothing here relies on it
// against a forger (the server is trusted, the way to it may not be whole).
#include <cstdint>
#include <string>
#include <vector>

namespace services {

// 32 lower-case hexadecimal digits.
std::string md5Hex(const std::vector<std::uint8_t>& bytes);

} // namespace services

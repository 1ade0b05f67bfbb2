#pragma once
// The bubble shooter's look: a deep night-sea blue behind everything, coral
// and gold for what can be pressed, cream for panels, and seven clear ball
// colours, each with a mark of its own so that no colour has to be told by
// its hue alone.
#include <array>
#include <cstdint>

namespace bubble::art {

constexpr std::uint32_t SEA_DEEP = 0x0B1E3F;
constexpr std::uint32_t SEA = 0x173B6C;
constexpr std::uint32_t SEA_LIGHT = 0x2F6FA8;
constexpr std::uint32_t FOAM = 0xBFE6F5;
constexpr std::uint32_t CORAL = 0xF0644B;
constexpr std::uint32_t GOLD = 0xFFC23D;
constexpr std::uint32_t GOLD_DEEP = 0xD98A10;
constexpr std::uint32_t MINT = 0x3CC49A;
constexpr std::uint32_t CREAM = 0xFFF6E2;
constexpr std::uint32_t SLATE = 0x5A6B85;
constexpr std::uint32_t INK = 0x1C2433;
constexpr std::uint32_t WHITE = 0xFFFFFF;

// Red, yellow, blue, green, magenta, cyan and orange, softened to sit well together.
constexpr std::array<std::uint32_t, 7> BALL = {0xE8413C, 0xF7D23E, 0x3F6FE8, 0x3DBB55, 0xD94CC4, 0x35CFE0, 0xF59424};

constexpr const char* ROUNDED_FONT = "Comfortaa";
constexpr const char* BODY_FONT = "DejaVu Sans";

} // namespace bubble::art

#pragma once
// The word game's colours and type: jungle greens, berry purple, sun
// yellow, cream and wood, with ink for text.
#include <cstdint>

namespace wordgame::art {

constexpr std::uint32_t JUNGLE_DEEP = 0x0C3A30;
constexpr std::uint32_t JUNGLE = 0x1B6A52;
constexpr std::uint32_t LEAF = 0x3C9F62;
constexpr std::uint32_t LEAF_LIGHT = 0x7CCB6B;
constexpr std::uint32_t BERRY = 0x8A2C86;
constexpr std::uint32_t BERRY_LIGHT = 0xC25AB8;
constexpr std::uint32_t BERRY_DEEP = 0x4E1450;
constexpr std::uint32_t SUN = 0xFFC43D;
constexpr std::uint32_t SUN_DEEP = 0xE08A12;
constexpr std::uint32_t CORAL = 0xEE5C45;
constexpr std::uint32_t SKY = 0x3FA8D8;
constexpr std::uint32_t CREAM = 0xFFF7E4;
constexpr std::uint32_t PARCHMENT = 0xF5E3BC;
constexpr std::uint32_t WOOD = 0xB8742F;
constexpr std::uint32_t WOOD_DEEP = 0x6B3F17;
constexpr std::uint32_t INK = 0x2B211C;
constexpr std::uint32_t WHITE = 0xFFFFFF;

// Titles, tiles, buttons and the hidden-word grid (carried in the module's
// library), and body text.
constexpr const char* ROUNDED_FONT = "Comfortaa";
constexpr const char* BODY_FONT = "DejaVu Sans";

} // namespace wordgame::art

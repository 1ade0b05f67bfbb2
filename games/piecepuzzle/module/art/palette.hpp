#pragma once
// The piece puzzle's colours and type: a night-blue table, four gem colours
// for the pieces (each with a symbol of its own, so a colour is also told
// by shape), cream cards and gold for what the player presses.
#include <cstdint>

namespace piecepuzzle::art {

constexpr std::uint32_t NIGHT = 0x141B3A;
constexpr std::uint32_t NIGHT_LIGHT = 0x2A3A6E;
constexpr std::uint32_t SLATE = 0x2C3560;
constexpr std::uint32_t SLATE_DEEP = 0x1B2246;
constexpr std::uint32_t MIST = 0xB9C6EE;
constexpr std::uint32_t CREAM = 0xFFF6E6;
constexpr std::uint32_t PAPER = 0xF2E4C8;
constexpr std::uint32_t GOLD = 0xF5B93A;
constexpr std::uint32_t GOLD_DEEP = 0xC9821A;
constexpr std::uint32_t INK = 0x1E2140;
constexpr std::uint32_t WHITE = 0xFFFFFF;

// The colour frames 2 to 5 of cells and pieces.
constexpr std::uint32_t RUBY = 0xE5484D;
constexpr std::uint32_t AMBER = 0xF6A623;
constexpr std::uint32_t JADE = 0x26B07F;
constexpr std::uint32_t SAPPHIRE = 0x3D86E0;
std::uint32_t pieceColour(int frame);

constexpr const char* FACE = "Noto Sans Display";

} // namespace piecepuzzle::art

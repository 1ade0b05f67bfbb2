#pragma once
// The play screen's geometry: the 1024 by 600 screen, cell (0, 0) at
// (32, 80), and the nominal frame of 1000/30 ms that steps are counted in.
namespace fallingblocks {

inline constexpr int SCREEN_WIDTH = 1024;
inline constexpr int SCREEN_HEIGHT = 600;
inline constexpr int PLAYFIELD_X = 32;
inline constexpr int PLAYFIELD_Y = 80;
inline constexpr int SCOREBOARD_MARGIN = 74;
inline constexpr int BAND_HEIGHT = 80;
inline constexpr double FRAME_TIME_MS = 1000.0 / 30;

} // namespace fallingblocks

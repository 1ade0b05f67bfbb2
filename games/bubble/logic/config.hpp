#pragma once
// The bubble shooter's fixed numbers: lengths in page units of the 600 by
// 400 design frame, times in milliseconds unless the name says otherwise.
#include <array>
#include <cstdint>

namespace bubble::Config {

constexpr double BALL_SIZE = 30;
constexpr double BALL_HITSIZE = 25;
constexpr int BALL_DIMENSIONX = 14;
constexpr int BALL_INITIALROWS = 6;
// The colours the field can hold; their pictures are the library's "Ball1" to "Ball7".
constexpr std::array<std::uint32_t, 7> BALL_COLOURS = {0xFF0000, 0xFFFF00, 0x3366FF, 0x00FF00,
                                                       0xFF00FF, 0x00FFFF, 0xFF9900};
constexpr int COLOUR_COUNT = int(BALL_COLOURS.size());
constexpr double BALL_SHOOTY = 345;
constexpr double BALL_SHOOTMINANGLE = -80;
constexpr double BALL_SHOOTMAXANGLE = 80;
constexpr double BALL_SHOOTSPEED = 1000;
constexpr double BALL_DROPACCELERATION = 1000;
constexpr double BALL_GAMEOVERSPEED = 500;
constexpr int GROUPSIZE = 3;
constexpr double EXPLODE_DEGREES = 90;
constexpr double EXPLODE_TIME = 200;
constexpr double STAR_APPEARTIME = 500;
constexpr double STAR_APPEARINTERVAL = 10;
constexpr int LEVEL_INITIALROWS = 5;
constexpr int LEVEL_ARCADE_INITIALROWS = 2999;
constexpr int LEVEL_ROWSINCREASE = 2;
constexpr double LEVEL_INITIALTYPES = 3;
constexpr double LEVEL_TYPESINCREASE = 0.5;
constexpr double LEVEL_INITIALMOVESPEED = 2.75;
constexpr double LEVEL_MOVESPEEDINCREASE = 0.2;
constexpr double MESSAGE_LEVELTIME = 1000;
constexpr double MESSAGE_WINTIME = 1000;
constexpr double MESSAGE_GAMEOVERTIME = 1000;
constexpr int SCORE_GROUP = 100;
constexpr int SCORE_EXTRABALL = 50;
constexpr int SCORE_DROP = 50;
constexpr int SCORE_STAR = 15;

// The row pitch of the hexagonal field, BALL_SIZE * sqrt(3) / 2.
constexpr double ROW_SPACING = 25.98076211353316;
// Seconds of play between two arcade speed-ups.
constexpr double ARCADE_SPEEDUP_SECONDS = 50;
// Arcade rows whose index is a multiple of this bring one colour more.
constexpr int ARCADE_COLOUR_ROWS = 18;

// The page's own layout: the design frame, its stretch onto the stage, and
// where the field lies on it.
constexpr double PAGE_WIDTH = 600, PAGE_HEIGHT = 400;
constexpr double STAGE_WIDTH = 1024, STAGE_HEIGHT = 600;
constexpr double PAGE_SCALE_X = STAGE_WIDTH / PAGE_WIDTH, PAGE_SCALE_Y = STAGE_HEIGHT / PAGE_HEIGHT;
constexpr double FIELD_X = 150;
constexpr double FIELD_WIDTH = BALL_SIZE * BALL_DIMENSIONX;
constexpr double LAUNCHER_MIN_X = 160, LAUNCHER_MAX_X = 540;
// The waiting ball sits this far from the launcher's centre.
constexpr double NEXT_BALL_DISTANCE = 33;

} // namespace bubble::Config

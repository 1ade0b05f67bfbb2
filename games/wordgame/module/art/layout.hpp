#pragma once
// Places on the play screen that both the art and the game's code rely on.
namespace wordgame::art {

// The volume sliders: knobs run from SLIDER_LEFT to SLIDER_LEFT + SLIDER_WIDTH.
constexpr double SLIDER_LEFT = 733, SLIDER_WIDTH = 230, MUSIC_Y = 521, SFX_Y = 565;
// The rope hangs from its anchor; the figure starts MAN_TOP high and sinks by MAN_DROP.
constexpr double ROPE_X = 162, ROPE_Y = 90, MAN_TOP = 105, MAN_DROP = 253;

} // namespace wordgame::art

#pragma once
// Drawing helpers of the word game's art: the games' shared ones, and its
// raised and sunk panels.
#include "game_drawing/drawing.hpp"

#include <cstdint>
#include <memory>
#include <string>

namespace wordgame::art {

using game_drawing::centredLabel;
using game_drawing::label;
using game_drawing::litSphere;
using game_drawing::shade;
using game_drawing::softShadow;
using game_drawing::textOutline;
using game_drawing::TextStyle;
using qf::verticalGradient;

// A raised rounded slab: shadow, darker lip, gradient face and a top highlight.
void raisedBox(qf::Graphics& g, double x, double y, double w, double h, double radius, std::uint32_t color,
               double lip = 4);
// A rounded box sunk into its background.
void insetBox(qf::Graphics& g, double x, double y, double w, double h, double radius, std::uint32_t color);

} // namespace wordgame::art

#pragma once
// The sounds each game carries, by set (one set a game) and library name.
#include "soundsynth/synth.hpp"

#include <functional>
#include <string>
#include <vector>

namespace soundsynth {

struct Recipe {
  std::string name;
  int channels; // 1 for effects, 2 for music
  std::function<Track()> make;
};

// Empty for an unknown set.
std::vector<Recipe> recipeSet(const std::string& set);
std::vector<std::string> setNames();

// The word game's effects and its music loop.
std::vector<Recipe> wordgameRecipes();
// The bubble shooter's effects and its music loop.
std::vector<Recipe> bubbleRecipes();
// The piece puzzle's effects and its music loop.
std::vector<Recipe> piecepuzzleRecipes();
// The studio games' music, jingle and effects.
std::vector<Recipe> studioRecipes();
// The falling-blocks game's fourteen effects, the bonus tally a loop.
std::vector<Recipe> fallingblocksRecipes();
// The mahjong solitaire's tile effects.
std::vector<Recipe> mahjongRecipes();
// The tri-peaks set: the studio's music and jingle with the card table's effects.
std::vector<Recipe> tripeaksRecipes();
// The slide-match game's two music loops and its vanish effect.
std::vector<Recipe> slidematchRecipes();

} // namespace soundsynth

/*
 * Maps a set's name to the function that builds its recipes. The name list and the comparisons
 * must stay in step: a listed name without a branch gives an empty list, which main reports as
 * unknown.
 */
#include "soundsynth/recipes.hpp"

namespace soundsynth {

std::vector<std::string> setNames() {
  return {"wordgame", "bubble", "piecepuzzle", "studio", "fallingblocks", "mahjong", "tripeaks",
          "slidematch"};
}

std::vector<Recipe> recipeSet(const std::string& set) {
  if (set == "wordgame") return wordgameRecipes();
  if (set == "bubble") return bubbleRecipes();
  if (set == "piecepuzzle") return piecepuzzleRecipes();
  if (set == "studio") return studioRecipes();
  if (set == "fallingblocks") return fallingblocksRecipes();
  if (set == "mahjong") return mahjongRecipes();
  if (set == "tripeaks") return tripeaksRecipes();
  if (set == "slidematch") return slidematchRecipes();
  return {};
}

} // namespace soundsynth

#include "soundsynth/recipes.hpp"

namespace soundsynth {

std::vector<std::string> setNames() { return {"wordgame", "bubble", "piecepuzzle", "studio", "tripeaks"}; }

std::vector<Recipe> recipeSet(const std::string& set) {
  if (set == "wordgame") return wordgameRecipes();
  if (set == "bubble") return bubbleRecipes();
  if (set == "piecepuzzle") return piecepuzzleRecipes();
  if (set == "studio") return studioRecipes();
  if (set == "tripeaks") return tripeaksRecipes();
  return {};
}

} // namespace soundsynth

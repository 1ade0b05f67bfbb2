#include "soundsynth/recipes.hpp"

namespace soundsynth {

std::vector<std::string> setNames() { return {"wordgame", "bubble"}; }

std::vector<Recipe> recipeSet(const std::string& set) {
  if (set == "wordgame") return wordgameRecipes();
  if (set == "bubble") return bubbleRecipes();
  return {};
}

} // namespace soundsynth

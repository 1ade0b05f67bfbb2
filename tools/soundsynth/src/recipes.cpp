#include "soundsynth/recipes.hpp"

namespace soundsynth {

std::vector<std::string> setNames() { return {"wordgame"}; }

std::vector<Recipe> recipeSet(const std::string& set) {
  if (set == "wordgame") return wordgameRecipes();
  return {};
}

} // namespace soundsynth

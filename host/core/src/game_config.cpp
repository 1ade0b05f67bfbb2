/*
 * Keeps the variables in a map, splits setting text into pairs without storing them, and fills
 * placeholders by looking each name up through get().
 */
#include "host/core/game_config.hpp"

#include "services/port/setting_lists.hpp"

namespace host {
using services::entryOf;
using services::SettingEntry;
using services::splitAt;

std::optional<std::string> GameConfig::get(std::string_view name) const {
  auto it = variables_.find(name);
  return it == variables_.end() ? std::nullopt : it->second;
}

void GameConfig::set(const std::string& name, std::optional<std::string> value) {
  variables_.insert_or_assign(name, std::move(value));
}

std::vector<GameConfig::Variable> GameConfig::parseVariables(std::string_view text) {
  std::vector<std::string_view> entries = splitAt(text, '|');
  // "a,1;b,2" has no "|" and gives two variables, while in "a,1;2|b,3" the ";" stays part of the
  // first value.
  if (entries.size() == 1) entries = splitAt(text, ';');
  std::vector<Variable> out;
  for (std::string_view piece : entries) {
    SettingEntry entry = entryOf(piece);
    std::optional<std::string> value;
    if (entry.value) value = std::string(*entry.value);
    out.emplace_back(std::string(entry.name), std::move(value));
  }
  return out;
}

std::string GameConfig::replaceText(std::string text) const {
  // With a = "{b}" and b = "x", "{a}" becomes "{b}", then "x", and the third pass finds no brace
  // and returns. A variable a = "{a}" stops at once as unchanged; a = "x{a}" grows until the pass
  // limit.
  for (int pass = 0; pass < MAX_REPLACE_PASSES; ++pass) {
    std::size_t open = text.find('{'), close = text.find('}');
    if (open == std::string::npos || close == std::string::npos) return text;
    std::string name = close > open ? text.substr(open + 1, close - open - 1) : std::string();
    std::string placeholder = "{" + name + "}";
    std::size_t at = text.find(placeholder);
    if (at == std::string::npos) return text;
    std::string replaced = text;
    replaced.replace(at, placeholder.size(), get(name).value_or("null"));
    if (replaced == text) return text;
    text = std::move(replaced);
  }
  return text;
}

} // namespace host

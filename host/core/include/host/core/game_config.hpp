#pragma once
// The game-config variables: free name-to-text pairs that games read by name
// and that overlay texts and actions reach through placeholders. The start-up
// owns the run's variables and hands them to the parts that read or set one.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace host {

class GameConfig {
public:
  // An unknown name, or one stored without a value, reads as none.
  std::optional<std::string> get(std::string_view name) const;
  void set(const std::string& name, std::optional<std::string> value);

  using Variable = std::pair<std::string, std::optional<std::string>>;
  // The pairs of a `var` setting in order: "name,value" entries joined by
  // "|", or by ";" when "|" yields a single entry; pieces after a second ","
  // are dropped, and an entry without "," names a variable without a value.
  static std::vector<Variable> parseVariables(std::string_view text);

  // Replaces "{name}" placeholders by their values ("null" for none), one
  // per pass, until a pass changes nothing, so values may bring in
  // placeholders of their own.
  std::string replaceText(std::string text) const;
  // Each pass replaces one placeholder; a text that needs more passes holds
  // a variable that refers to itself, and is returned as it stands then.
  static constexpr int MAX_REPLACE_PASSES = 256;

private:
  std::map<std::string, std::optional<std::string>, std::less<>> variables_;
};

} // namespace host

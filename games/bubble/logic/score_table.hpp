#pragma once
// The local top-ten table of one game mode as it is stored: twenty fields,
// name and score of each row from the best down, joined by ",".
#include <string>
#include <vector>

namespace bubble {

class ScoreTable {
public:
  static constexpr int ROWS = 10;
  static constexpr const char* STORE_PREFIX = "TWX_ZIBBET_Scores_";
  static constexpr const char* KEY = "scores";
  static constexpr const char* NAME_CHARACTERS = "a-zA-Z0-9. ";

  // Ten rows of "Corvallen" from 1100 down to 200.
  static ScoreTable seed();
  // The stored text split at every ","; a text that does not give twenty
  // fields cannot be placed into and is none.
  static bool readable(const std::string& stored);
  // The stored table, its names holding only what a stored name may hold and
  // its scores no line break; the seed when it is not readable.
  static ScoreTable parse(const std::string& stored);
  std::string text() const;

  // Enters the score in the first row whose stored score reads as a lower
  // number, pushing the rows below one down and the last out; gives that row
  // (0 to 9), or -1 when the score does not enter.
  int insert(const std::string& name, long long score);

  std::string name(int row) const { return fields_[std::size_t(2 * row)]; }
  std::string score(int row) const { return fields_[std::size_t(2 * row + 1)]; }

private:
  explicit ScoreTable(std::vector<std::string> fields) : fields_(std::move(fields)) {}
  std::vector<std::string> fields_;
};

// The text with commas between groups of three characters from the right: "1100" -> "1,100".
std::string addCommas(const std::string& digits);
// Only the characters a stored name may hold (letters, digits, "." and space).
std::string storableName(const std::string& name);

} // namespace bubble

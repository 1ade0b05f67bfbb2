#pragma once
// The local top-ten table as it is stored: one text of ten name and score
// pairs joined by ",", best first.
#include <optional>
#include <string>
#include <vector>

namespace wordgame {

struct ScoreRow {
  std::string name;
  long long score;
  bool operator==(const ScoreRow&) const = default;
};

class ScoreTable {
public:
  static constexpr int ROWS = 10;

  // Ten rows of "Corvallen" from 1100 down to 200.
  static ScoreTable seed();
  // None unless the text splits into ten names and ten whole scores.
  static std::optional<ScoreTable> parse(const std::string& stored);
  std::string text() const;

  // Enters the score below every row that scores as much or more, pushing
  // the last row out; gives the row it took, or -1 when it is not above the
  // last row. The name is stored without "," and line breaks, which the
  // stored form cannot hold.
  int insert(const std::string& name, long long score);

  const std::vector<ScoreRow>& rows() const { return rows_; }

private:
  explicit ScoreTable(std::vector<ScoreRow> rows) : rows_(std::move(rows)) {}
  std::vector<ScoreRow> rows_;
};

// `name` without the characters a stored name may not hold.
std::string storableName(const std::string& name);

} // namespace wordgame

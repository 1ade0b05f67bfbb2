/*
 * Holds the score rows and converts them to and from their stored text. insert() relies on the
 * rows being in descending order and keeps them so, while text() writes the alternating names and
 * scores that parse() reads back.
 */
#include "score_table.hpp"

#include <algorithm>
#include <charconv>
#include <sstream>

namespace wordgame {

ScoreTable ScoreTable::seed() {
  std::vector<ScoreRow> rows;
  for (int r = 0; r < ROWS; ++r) rows.push_back({"Corvallen", 1100 - 100 * r});
  return ScoreTable(std::move(rows));
}

std::optional<ScoreTable> ScoreTable::parse(const std::string& stored) {
  std::vector<std::string> fields;
  std::stringstream in(stored);
  for (std::string f; std::getline(in, f, ',');) fields.push_back(f);
  // getline() yields no field after a final comma. Adding the empty one makes twenty fields plus a
  // stray comma count as 21, so the text is refused.
  if (!stored.empty() && stored.back() == ',') fields.push_back("");
  if (fields.size() != 2 * ROWS) return std::nullopt;
  std::vector<ScoreRow> rows;
  for (int r = 0; r < ROWS; ++r) {
    const std::string& digits = fields[std::size_t(2 * r + 1)];
    long long score = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), score);
    // from_chars() stops at the first character that does not fit, so "12x" fails the end check; a
    // number too large for the type fails through ec.
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || score < 0) return std::nullopt;
    rows.push_back({fields[std::size_t(2 * r)], score});
  }
  return ScoreTable(std::move(rows));
}

std::string ScoreTable::text() const {
  std::string out;
  for (const ScoreRow& row : rows_) {
    if (!out.empty()) out += ',';
    out += row.name + ',' + std::to_string(row.score);
  }
  return out;
}

int ScoreTable::insert(const std::string& name, long long score) {
  // The strict comparison puts a tie below its equals: in the seeded table 900 takes row 3, under
  // the existing 900.
  auto below = std::find_if(rows_.begin(), rows_.end(), [&](const ScoreRow& row) { return row.score < score; });
  if (below == rows_.end()) return -1;
  int r = int(below - rows_.begin());
  rows_.insert(below, {storableName(name), score});
  // Drops the eleventh row, since parse() accepts exactly ten.
  rows_.pop_back();
  return r;
}

std::string storableName(const std::string& name) {
  std::string out;
  std::copy_if(name.begin(), name.end(), std::back_inserter(out),
               [](char c) { return c != ',' && c != '\n' && c != '\r'; });
  return out;
}

} // namespace wordgame

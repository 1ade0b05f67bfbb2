/*
 * Keeps a ten-row table as one flat list, the name of row r at 2r and its score at 2r + 1, so
 * storing is a join and reading is a split. Names given to parse and insert are filtered on the
 * way in, which keeps the separating comma out of them. Scores stay text and become numbers only
 * while insert compares them.
 */
#include "score_table.hpp"

#include <cctype>
#include <charconv>
#include <optional>

namespace bubble {

namespace {

std::vector<std::string> split(const std::string& text) {
  // Starting with one empty field makes empty text count as one field and a trailing comma as an
  // empty last one: "a,,b" gives three.
  std::vector<std::string> out(1);
  for (char ch : text) {
    if (ch == ',') out.emplace_back();
    else out.back() += ch;
  }
  return out;
}

std::optional<double> number(const std::string& text) {
  double value = 0;
  const char* end = text.data() + text.size();
  auto [at, ec] = std::from_chars(text.data(), end, value);
  // The number must use up the whole text, so "12x" and an empty field both give nothing.
  if (ec != std::errc() || at != end) return std::nullopt;
  return value;
}

} // namespace

ScoreTable ScoreTable::seed() {
  std::vector<std::string> fields;
  for (int row = 0; row < ROWS; ++row) {
    fields.push_back("Corvallen");
    fields.push_back(std::to_string(1100 - 100 * row));
  }
  return ScoreTable(std::move(fields));
}

bool ScoreTable::readable(const std::string& stored) { return split(stored).size() == 2 * ROWS; }

ScoreTable ScoreTable::parse(const std::string& stored) {
  if (!readable(stored)) return seed();
  // The page shows names and scores one a line in two columns: a line break
  // read from a changed store would set every row below out of line.
  std::vector<std::string> fields = split(stored);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    std::string& field = fields[i];
    if (i % 2 == 0) field = storableName(field);
    else std::erase_if(field, [](char ch) { return ch == '\n' || ch == '\r'; });
  }
  return ScoreTable(std::move(fields));
}

std::string ScoreTable::text() const {
  std::string out;
  for (std::size_t i = 0; i < fields_.size(); ++i) out += (i ? "," : "") + fields_[i];
  return out;
}

int ScoreTable::insert(const std::string& name, long long score) {
  for (int row = 0; row < ROWS; ++row) {
    auto stored = number(this->score(row));
    // Equal scores keep their place and unreadable ones are passed over. On the seed table 1000
    // passes 1100 and 1000 and enters at row 2, above 900.
    if (!stored || *stored >= double(score)) continue;
    // Works from the bottom up so that each row is copied before it is overwritten.
    for (int below = ROWS - 1; below > row; --below) {
      fields_[std::size_t(2 * below)] = fields_[std::size_t(2 * below - 2)];
      fields_[std::size_t(2 * below + 1)] = fields_[std::size_t(2 * below - 1)];
    }
    fields_[std::size_t(2 * row)] = storableName(name);
    fields_[std::size_t(2 * row + 1)] = std::to_string(score);
    return row;
  }
  return -1;
}

std::string addCommas(const std::string& digits) {
  std::string out;
  std::size_t lead = digits.size() % 3;
  // Without this a length divisible by three would start with an empty group and a comma: "123456"
  // must give "123,456".
  if (lead == 0 && !digits.empty()) lead = 3;
  out = digits.substr(0, lead);
  for (std::size_t i = lead; i < digits.size(); i += 3) out += "," + digits.substr(i, 3);
  return out;
}

std::string storableName(const std::string& name) {
  std::string out;
  for (char ch : name) {
    auto u = static_cast<unsigned char>(ch);
    if (u < 128 && (std::isalnum(u) || ch == '.' || ch == ' ')) out += ch;
  }
  return out;
}

} // namespace bubble

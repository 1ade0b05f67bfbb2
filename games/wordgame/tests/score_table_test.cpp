/*
 * Checks a high-score table of ten rows, best first, and its text form of alternating names and
 * scores joined by commas. Each insertion starts from the seeded table, and the resulting text is
 * parsed back to show that storing loses nothing. The seed text also serves as the base for
 * malformed inputs that parsing must refuse.
 */
#include "score_table.hpp"

#include <gtest/gtest.h>

namespace {

using wordgame::ScoreTable;

const std::string SEED = "Corvallen,1100,Corvallen,1000,Corvallen,900,Corvallen,800,Corvallen,700,"
                         "Corvallen,600,Corvallen,500,Corvallen,400,Corvallen,300,Corvallen,200";

TEST(ScoreTableTest, SeedIsTenRowsFrom1100Down) { EXPECT_EQ(ScoreTable::seed().text(), SEED); }

TEST(ScoreTableTest, AScoreGoesBelowEveryRowThatScoresAsMuch) {
  struct Case {
    const char* what;
    std::string name;
    long long score;
    int row;
    std::string stored;
  };
  // The row is a zero-based index, or -1 when the score does not beat the last row. An insertion
  // pushes the last row out, so 201 replaces 200, while a tie at 1000 lands in row 2, below its
  // equal.
  const Case cases[] = {
      {"between the first two rows", "Ann", 1050, 1,
       "Corvallen,1100,Ann,1050,Corvallen,1000,Corvallen,900,Corvallen,800,Corvallen,700,Corvallen,600,"
       "Corvallen,500,Corvallen,400,Corvallen,300"},
      {"equal to a row: below it", "Bo", 1000, 2,
       "Corvallen,1100,Corvallen,1000,Bo,1000,Corvallen,900,Corvallen,800,Corvallen,700,Corvallen,600,"
       "Corvallen,500,Corvallen,400,Corvallen,300"},
      {"best of all", "Cy", 99999, 0,
       "Cy,99999,Corvallen,1100,Corvallen,1000,Corvallen,900,Corvallen,800,Corvallen,700,Corvallen,600,"
       "Corvallen,500,Corvallen,400,Corvallen,300"},
      {"just above the last", "Di", 201, 9,
       "Corvallen,1100,Corvallen,1000,Corvallen,900,Corvallen,800,Corvallen,700,Corvallen,600,Corvallen,500,"
       "Corvallen,400,Corvallen,300,Di,201"},
      {"not above the last: nothing enters", "Ed", 200, -1, SEED},
      {"an empty name enters as it is", "", 5000, 0,
       ",5000,Corvallen,1100,Corvallen,1000,Corvallen,900,Corvallen,800,Corvallen,700,Corvallen,600,"
       "Corvallen,500,Corvallen,400,Corvallen,300"},
      {"commas and line breaks are kept out of the stored text", "Al,ice\nB\r", 950, 2,
       "Corvallen,1100,Corvallen,1000,AliceB,950,Corvallen,900,Corvallen,800,Corvallen,700,Corvallen,600,"
       "Corvallen,500,Corvallen,400,Corvallen,300"},
  };
  for (const Case& c : cases) {
    ScoreTable table = ScoreTable::seed();
    EXPECT_EQ(table.insert(c.name, c.score), c.row) << c.what;
    EXPECT_EQ(table.text(), c.stored) << c.what;
    auto again = ScoreTable::parse(table.text());
    ASSERT_TRUE(again) << c.what;
    // Equality here means the name was already cleaned in the row itself: had it kept "Al,ice",
    // the reparsed "AliceB" would differ.
    EXPECT_EQ(again->rows(), table.rows()) << c.what;
  }
}

TEST(ScoreTableTest, OnlyTenNameAndScorePairsRead) {
  struct Case {
    const char* what;
    std::string stored;
  };
  // Ten pairs make exactly twenty fields; cutting the seed at its last comma leaves nineteen. The
  // later cases have the right count and fail on one score each, since "2e3" must be digits
  // throughout.
  const Case cases[] = {
      {"empty", ""},
      {"nineteen fields", SEED.substr(0, SEED.rfind(','))},
      {"twenty-one fields", SEED + ",x"},
      {"a score that is not a number", "A,1,B,x,C,1,D,1,E,1,F,1,G,1,H,1,I,1,J,1"},
      {"a score with more after its digits", "A,1,B,2e3,C,1,D,1,E,1,F,1,G,1,H,1,I,1,J,1"},
      {"a negative score", "A,1,B,-2,C,1,D,1,E,1,F,1,G,1,H,1,I,1,J,1"},
      {"an empty score", "A,1,B,2,C,1,D,1,E,1,F,1,G,1,H,1,I,1,J,"},
  };
  for (const Case& c : cases) EXPECT_FALSE(ScoreTable::parse(c.stored)) << c.what;
  auto table = ScoreTable::parse(SEED);
  ASSERT_TRUE(table);
  EXPECT_EQ(table->text(), SEED);
}

} // namespace

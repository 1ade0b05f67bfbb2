// The local score table: its seed, where a score enters, the stored text,
// and what a name may hold.
#include "score_table.hpp"

#include <gtest/gtest.h>

namespace {

using bubble::ScoreTable;

// Ten rows of name and score, falling by 100 from 1100 to 200. The tests below rely on this order
// for their row numbers.
const std::string SEED = "Corvallen,1100,Corvallen,1000,Corvallen,900,Corvallen,800,Corvallen,700,"
                         "Corvallen,600,Corvallen,500,Corvallen,400,Corvallen,300,Corvallen,200";

TEST(BubbleScoreTableTest, TheSeedIsStoredAsTwentyFieldsJoinedByCommas) {
  EXPECT_EQ(ScoreTable::seed().text(), SEED);
  EXPECT_EQ(ScoreTable::parse(SEED).text(), SEED);
}

TEST(BubbleScoreTableTest, AScoreEntersBelowEqualScoresAndPushesTheLastRowOut) {
  struct Case {
    long long score;
    int row;
  } cases[] = {{1101, 0}, {1100, 1}, {201, 9}, {200, -1}, {0, -1}};
  // A score has to be greater than a row's to take its place: 1100 goes under the seeded 1100, and
  // 200 finds no row.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    ScoreTable table = ScoreTable::seed();
    EXPECT_EQ(table.insert("Ann", c.score), c.row);
    if (c.row < 0) {
      // A score that does not enter must leave the table untouched.
      EXPECT_EQ(table.text(), SEED);
      continue;
    }
    EXPECT_EQ(table.name(c.row), "Ann");
    EXPECT_EQ(table.score(c.row), std::to_string(c.score));
    // Each row below the new one moves down by one, which brings the seeded 300 to the last place
    // unless the new score is there itself.
    EXPECT_EQ(table.score(9), c.row == 9 ? std::to_string(c.score) : "300") << "the seeded 200 dropped out";
  }
}

TEST(BubbleScoreTableTest, StoredTextIsUsedAsItSplitsAndATableOfAnotherShapeIsReseeded) {
  std::string odd = SEED;
  odd.replace(odd.find("1000"), 4, "lots");
  ScoreTable table = ScoreTable::parse(odd);
  // 1050 is below 1100 in row 0 and cannot beat the text in row 1, so it goes above the 900 in row
  // 2.
  EXPECT_EQ(table.insert("Bo", 1050), 2) << "a score that is no number is never beaten";
  // Any count other than twenty fields, or a line break, makes the text unreadable, and parsing
  // then gives the seed.
  for (const std::string& broken : {std::string(""), std::string("a,1"), SEED + ",x,5", std::string("Ann,1,\n")}) {
    EXPECT_FALSE(ScoreTable::readable(broken)) << broken;
    EXPECT_EQ(ScoreTable::parse(broken).text(), SEED);
  }
  ScoreTable empties = ScoreTable::seed();
  empties.insert("", 5000);
  EXPECT_TRUE(ScoreTable::readable(empties.text())) << "an empty name keeps its place";
  EXPECT_EQ(ScoreTable::parse(empties.text()).name(0), "");
}

TEST(BubbleScoreTableTest, AChangedStoreCannotPutALineBreakIntoTheShownTable) {
  std::string changed = SEED;
  changed.replace(0, std::string("Corvallen").size(), "Two\nLines");
  changed.replace(changed.find("1000"), 4, "10\r\n00");
  ScoreTable table = ScoreTable::parse(changed);
  // Breaks are taken out of the field and the rest is joined up, so the table keeps its shape and
  // is not reseeded.
  EXPECT_EQ(table.name(0), "TwoLines");
  EXPECT_EQ(table.score(1), "1000");
  EXPECT_EQ(table.name(1), "Corvallen") << "rows that were fine stay as they were";
}

TEST(BubbleScoreTableTest, NamesHoldOnlyLettersDigitsStopsAndSpaces) {
  ScoreTable table = ScoreTable::seed();
  table.insert("Ann, the\nbest\r.", 2000);
  // The comma has to go because it separates the stored fields: left in, this name would make
  // twenty-one of them.
  EXPECT_EQ(table.name(0), "Ann thebest.");
  EXPECT_TRUE(ScoreTable::readable(table.text()));
  EXPECT_EQ(bubble::storableName("Press Here To Enter Name"), "Press Here To Enter Name");
  // The letter between J and r is two bytes in UTF-8, and both are dropped, leaving no half
  // character.
  EXPECT_EQ(bubble::storableName("J\xC3\xB6rg"), "Jrg");
}

TEST(BubbleScoreTableTest, CommasGroupThreeCharactersFromTheRight) {
  struct Case {
    const char *in, *out;
  } cases[] = {{"0", "0"}, {"200", "200"}, {"1100", "1,100"}, {"123456", "123,456"}, {"1234567", "1,234,567"}, {"", ""}};
  // Groups are counted from the right and none is empty, so 123456 gets a single comma and 200
  // none at all.
  for (const Case& c : cases) EXPECT_EQ(bubble::addCommas(c.in), c.out) << c.in;
}

} // namespace

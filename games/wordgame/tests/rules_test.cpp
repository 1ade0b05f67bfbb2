/*
 * Checks the word game's rules on inputs small enough to work out by hand: which words fit in a
 * six-letter word, which six-letter word is drawn, and how score, time and progress are computed
 * and shown. Tests that need a dictionary get a fully unpacked one from a helper. The random tests
 * seed a global generator and clear it at their end.
 */
#include "dictionary.hpp"
#include "rules.hpp"

#include "wordpack/word_list.hpp"

#include "qf/random.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using namespace wordgame;

// A dictionary of exactly these words, unpacked.
std::unique_ptr<cDictionary> dictionaryOf(const std::vector<std::string>& words) {
  // Unpacking goes in steps, so ConvertDictionary repeats until isDone; a dictionary returned
  // earlier could still lack words.
  auto d = std::make_unique<cDictionary>(wordpack::packPicture(words));
  while (!d->isDone()) d->ConvertDictionary(0);
  return d;
}

TEST(RulesTest, ContainmentCountsEachLetterOnce) {
  struct Case {
    const char* word;
    const char* six;
    bool contained;
  };
  // A letter is used up once matched: "tee" needs two e's, which "street" has and "stream" lacks.
  const Case cases[] = {{"tee", "street", true},    {"tee", "stream", false},   {"test", "street", true},
                        {"steam", "street", false}, {"sheet", "street", false}, {"street", "street", true},
                        {"tess", "street", false}};
  for (const Case& c : cases) EXPECT_EQ(ContainsAll(c.word, c.six), c.contained) << c.word << " in " << c.six;
}

TEST(RulesTest, HiddenWordsAreTheContainedOnesInBucketOrder) {
  auto d = dictionaryOf({"rest", "sheet", "steam", "street", "set", "tee", "tees", "test", "tree", "zest"});
  // The six-letter word lists itself, and "street" stays ahead of "set" as in the input, so the
  // result is not alphabetical.
  EXPECT_EQ(buildHiddenList(*d, "street"),
            (std::vector<std::string>{"rest", "street", "set", "tee", "tees", "test", "tree"}));
}

TEST(RulesTest, AtMostAHundredWordsOfOneLength) {
  // Every arrangement of three different letters of "abcdef" is listed: 120 words.
  std::vector<std::string> words;
  std::string letters = "abcdef";
  for (char a : letters)
    for (char b : letters)
      for (char c : letters)
        if (a != b && b != c && a != c) words.push_back({a, b, c});
  words.push_back("abcdef");
  std::sort(words.begin(), words.end());
  auto d = dictionaryOf(words);
  auto hidden = buildHiddenList(*d, "abcdef");
  // The cap applies per length: 100 of the 120 three-letter words plus "abcdef" make 101.
  ASSERT_EQ(hidden.size(), 101u);
  std::vector<std::string> threes(words.begin(), words.end());
  threes.erase(std::remove(threes.begin(), threes.end(), "abcdef"), threes.end());
  threes.resize(100);
  hidden.erase(std::remove(hidden.begin(), hidden.end(), "abcdef"), hidden.end());
  EXPECT_EQ(hidden, threes);
}

TEST(RulesTest, TheGameWordComesOnlyFromLettersThatHaveOne) {
  auto d = dictionaryOf({"ant", "bee", "cat", "zebras", "zoo", "zygote"});
  qf::Random::seed(11);
  std::set<std::string> drawn;
  // Of the initials here, z alone has six-letter words; set equality requires both to turn up and
  // nothing else.
  for (int i = 0; i < 200; ++i) drawn.insert(chooseSixWord(*d));
  EXPECT_EQ(drawn, (std::set<std::string>{"zebras", "zygote"}));
  qf::Random::setGlobal(nullptr);
}

TEST(RulesTest, RandomDrawsStayWithinTheirBounds) {
  qf::Random::seed(3);
  std::set<int> seen;
  // The upper bound is exclusive, leaving 25 values; 2000 draws average 80 for each.
  for (int i = 0; i < 2000; ++i) seen.insert(rand(15, 40));
  EXPECT_EQ(*seen.begin(), 15);
  EXPECT_EQ(*seen.rbegin(), 39);
  EXPECT_EQ(seen.size(), 25u);
  qf::Random::setGlobal(nullptr);
}

TEST(RulesTest, AFoundWordScoresWithTheMultiplier) {
  struct Case {
    int multiplier, letters, score;
  };
  // Each case comes to 350 per letter times the multiplier: 2 x 5 x 350 = 3500.
  const Case cases[] = {{1, 3, 1050}, {2, 5, 3500}, {4, 4, 5600}, {5, 6, 10500}};
  for (const Case& c : cases)
    EXPECT_EQ(scoreForPoints(c.multiplier * POINTS_PER_LETTER * c.letters), c.score)
        << c.multiplier << "x, " << c.letters << " letters";
}

TEST(RulesTest, TextsOfScoreClockMultiplierAndProgress) {
  const std::pair<unsigned long long, const char*> scores[] = {
      {0, "0"}, {999, "999"}, {1050, "1,050"}, {12600, "12,600"}, {1234567, "1,234,567"}};
  for (auto [value, text] : scores) EXPECT_EQ(addCommas(value), text);

  // Seconds are rounded down, then one is added: 58.5 shows 59, while exactly 59 shows 1:00.
  const std::pair<double, const char*> clocks[] = {{89.4, "1:30"}, {9.2, "0:10"},  {90, "1:31"}, {-1, "0:00"},
                                                   {59, "1:00"},   {58.5, "0:59"}, {0, "0:01"}};
  for (auto [time, text] : clocks) EXPECT_EQ(clockText(time), text) << time;

  // Steps are 22.5 seconds wide and include their lower edge, so 67.5 is 4x but 67.49 is 3x.
  const std::pair<double, const char*> multipliers[] = {{90, "5x"},    {89.99, "4x"}, {67.5, "4x"},
                                                        {67.49, "3x"}, {45, "3x"},    {22.5, "2x"},
                                                        {22.49, "1x"}, {0, "1x"},     {-1, "0x"}};
  for (auto [time, text] : multipliers) EXPECT_EQ(multiplierText(multiplierFor(time)), text) << time;

  EXPECT_EQ(percentText(0.3799), "37%");
  EXPECT_EQ(percentText(1), "100%");
}

TEST(RulesTest, BonusSecondsRefillTheClockUpToItsCeiling) {
  struct Case {
    const char* what;
    double timeLeft, bonus;
    std::vector<double> steps;
    double timeAfter, bonusAfter;
  };
  // Pending bonus runs in at four times the step, so 0.25 s adds one second. From 88 two steps
  // reach 90; the third would pass it, so time is held there and the remaining bonus is cleared.
  const Case cases[] = {
      {"a five-letter hit at 30 s runs in for 1.25 s", 30, 5, {0.25, 0.25, 0.25, 0.25, 0.25}, 35, 0},
      {"then the clock runs down again", 30, 5, {0.25, 0.25, 0.25, 0.25, 0.25, 0.25}, 34.75, 0},
      {"a six-letter hit at 88 s stops at 90 and loses the rest", 88, 6, {0.25, 0.25, 0.25}, 90, 0},
      {"the whole step runs in even when less bonus is pending", 50, 0.1, {0.25}, 51, 0},
      {"without a bonus the clock runs down", 50, 0, {0.5, 0.5}, 49, 0},
  };
  for (const Case& c : cases) {
    GameClock clock{c.timeLeft, c.bonus};
    for (double step : c.steps) clock.advance(step);
    EXPECT_DOUBLE_EQ(clock.TimeLeft, c.timeAfter) << c.what;
    EXPECT_DOUBLE_EQ(clock.AddTimeFor, c.bonusAfter) << c.what;
  }
  GameClock ceiling{88, 6};
  // Half a second adds 2, landing exactly on 90, where 5x starts.
  ceiling.advance(0.5);
  EXPECT_EQ(multiplierFor(ceiling.TimeLeft), 5) << "a refill that reaches the ceiling";
}

} // namespace

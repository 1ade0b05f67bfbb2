#pragma once
// The rules of one game that need no screen: drawing the game's word and its
// hidden words, points for a found word, the clock with its refill, and the
// texts of the score, the clock and the multiplier.
#include <string>
#include <vector>

namespace wordgame {

class cDictionary;

// A whole number from low to high - 1, from the runtime's random source.
int rand(int low, int high);

// Whether every letter of `word` pairs with a different letter of `six`.
bool ContainsAll(const std::string& word, const std::string& six);

// A random six-letter word: a first letter drawn evenly, then the first
// six-letter word of that bucket in a shuffled order; letters without one
// are drawn again. The list must hold a six-letter word.
std::string chooseSixWord(const cDictionary& dictionary);

// Every listed word of 3 to 6 letters that `six` contains, bucket by bucket
// in the alphabetical order of its distinct letters, stored order within a
// bucket, at most 100 words of each length.
std::vector<std::string> buildHiddenList(const cDictionary& dictionary, const std::string& six);

constexpr int POINTS_PER_LETTER = 25;
constexpr double TIME_MAX = 90;

// What one found word adds to the score: ten times the points plus the 40 %
// bonus of the difficulty in use, i.e. 350 × multiplier × letters.
int scoreForPoints(int points);

// Digits with "," between groups of three from the right: 1,234,567.
std::string addCommas(unsigned long long value);

// The multiplier for the time left: 1 to 4 over the quarters of the clock,
// 5 only at a full clock (and 0 at the -1 of a game that ran out).
int multiplierFor(double timeLeft);
std::string multiplierText(int multiplier);
// The share of the word list read, as the whole percent below it: "37%".
std::string percentText(double fraction);
// Minutes and seconds of the time left, rounded up past the whole second.
std::string clockText(double timeLeft);

// The game clock: bonus seconds run in at 4 a second, holding the clock,
// up to its ceiling; otherwise it runs down.
struct GameClock {
  double TimeLeft = TIME_MAX;
  double AddTimeFor = 0;
  double TimeMult = 1;
  void advance(double step);
};

} // namespace wordgame

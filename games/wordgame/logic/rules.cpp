/*
 * Draws a game's words from the dictionary and computes its score, texts and clock.
 * chooseSixWord() supplies the word whose letters buildHiddenList() then searches with
 * ContainsAll(). The remaining functions depend on their arguments alone, and GameClock changes
 * only its own fields.
 */
#include "rules.hpp"

#include "dictionary.hpp"

#include "qf/random.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <set>

namespace wordgame {

int rand(int low, int high) { return int(std::floor(qf::Random::next() * (high - low))) + low; }

bool ContainsAll(const std::string& word, const std::string& six) {
  std::string left = six;
  for (char c : word) {
    auto at = left.find(c);
    if (at == std::string::npos) return false;
    // Each letter is used up, so "all" does not fit in "planet", which has one l.
    left.erase(at, 1);
  }
  return true;
}

std::string chooseSixWord(const cDictionary& dictionary) {
  // Loops until a word is found, so a list without six-letter words would never return;
  // hasSixLetterWord() tells beforehand. An empty bucket simply leads to another draw.
  for (;;) {
    int bucket = rand(0, 26);
    int n = dictionary.getDictionaryLengthForLetter(bucket);
    std::vector<int> order(static_cast<std::size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    for (int i = 0; i < n; ++i) std::swap(order[std::size_t(i)], order[std::size_t(rand(0, n))]);
    for (int position : order) {
      const std::string& w = dictionary.getWord(bucket, position);
      if (w.size() == 6) return w;
    }
  }
}

std::vector<std::string> buildHiddenList(const cDictionary& dictionary, const std::string& six) {
  constexpr int cap = 100;
  int counts[7] = {};
  std::vector<std::string> list;
  // The set holds each letter once, so a repeated letter does not list its bucket twice.
  for (char letter : std::set<char>(six.begin(), six.end())) {
    int bucket = letter - 'a';
    if (bucket < 0 || bucket >= 26) continue;
    for (int i = 0, n = dictionary.getDictionaryLengthForLetter(bucket); i < n; ++i) {
      const std::string& w = dictionary.getWord(bucket, i);
      // The length tests come first because they keep the index into counts within its seven
      // entries.
      if (w.size() < 3 || w.size() > 6 || counts[w.size()] >= cap || !ContainsAll(w, six)) continue;
      ++counts[w.size()];
      list.push_back(w);
    }
  }
  return list;
}

// 75 points give 750 + 300 = 1050.
int scoreForPoints(int points) { return 10 * points + int(std::floor(10 * points * 0.4)); }

std::string addCommas(unsigned long long value) {
  std::string digits = std::to_string(value), out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

// With 45 of 90 seconds left, 0.5 × 4 + 1 gives 3.
int multiplierFor(double timeLeft) { return int(std::floor(timeLeft / TIME_MAX * 4)) + 1; }

std::string multiplierText(int multiplier) { return std::to_string(multiplier) + "x"; }

std::string percentText(double fraction) { return std::to_string(int(std::floor(fraction * 100))) + "%"; }

std::string clockText(double timeLeft) {
  // At 59.5 seconds t is 60 and minutes is 1, which reads "1:00".
  int t = int(std::floor(timeLeft + 1));
  int minutes = int(std::floor((timeLeft + 1) / 60));
  int seconds = t - 60 * minutes;
  return std::to_string(minutes) + ":" + (seconds <= 9 ? "0" : "") + std::to_string(seconds);
}

// TimeMult has no effect while bonus time runs in. A step of 0.5 then moves 2 seconds from
// AddTimeFor to the clock, and whatever is left on reaching the ceiling is forfeited.
void GameClock::advance(double step) {
  if (AddTimeFor > 0) {
    TimeLeft += 4 * step;
    if (TimeLeft > TIME_MAX) {
      TimeLeft = TIME_MAX;
      AddTimeFor = 0;
    } else {
      AddTimeFor = std::max(0.0, AddTimeFor - 4 * step);
    }
  } else {
    TimeLeft -= step * TimeMult;
  }
}

} // namespace wordgame

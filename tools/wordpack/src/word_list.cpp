/*
 * Filters dictionary lines into play words, checks a list, and lays it out as bytes and then
 * pixels. Trimming and checking share the same letter and length tests, so a trimmed list can fail
 * the check only for lacking a six-letter word or taking too many bytes. The check measures the
 * stream with the same packing function that fills the picture. Packing to a picture cuts the
 * stream to the capacity without a report, so the check has to come first.
 */
#include "wordpack/word_list.hpp"

#include "qf/bitmap.hpp"

#include <algorithm>
#include <map>
#include <regex>
#include <set>

namespace wordpack {
namespace {

bool onlyLowerLetters(const std::string& w) {
  return !w.empty() && std::all_of(w.begin(), w.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

bool playLength(const std::string& w) { return w.size() >= kMinLetters && w.size() <= kMaxLetters; }

// A well-formed Roman numeral (up to 3999): thousands, hundreds, tens and
// units, each written the standard way, with the subtractive pairs.
bool romanNumeral(const std::string& w) {
  // Each group may match nothing, so an empty string would pass; the length test in trimDictionary
  // runs first and rules that out. "xiv" matches as x then iv, while "civil" fails because "il" is
  // left over after c and iv.
  static const std::regex numeral("m{0,3}(cm|cd|d?c{0,3})(xc|xl|l?x{0,3})(ix|iv|v?i{0,3})");
  return std::regex_match(w, numeral);
}

// Dictionaries list some entries that no player would call a word: Roman
// numerals ("xiv"), and abbreviations written without a vowel ("rpm").
// "mix" reads as a numeral too, but is a word first.
bool nonWord(const std::string& w) {
  if (romanNumeral(w)) return w != "mix";
  return w.find_first_of("aeiouy") == std::string::npos;
}

// Reading by lines leaves the '\r' of a CRLF file in place, and that would fail the letter test.
// Leading spaces stay and still reject the line.
std::string withoutLineEnd(std::string line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' ')) line.pop_back();
  return line;
}

} // namespace

std::vector<std::string> trimDictionary(const std::vector<std::string>& lines) {
  std::set<std::string> words;
  for (const std::string& raw : lines) {
    std::string w = withoutLineEnd(raw);
    if (onlyLowerLetters(w) && playLength(w) && !nonWord(w)) words.insert(w);
  }
  std::vector<std::string> kept;
  // Plurals wait until the set is complete, since "cats" may come before "cat" in the file.
  // Three-letter words such as "gas" always stay, because a two-letter stem cannot be in the set.
  for (const std::string& w : words) {
    // "cats" goes when "cat" is listed; "glass" stays, "ss" is no plural.
    bool plural = w.back() == 's' && w[w.size() - 2] != 's' && words.count(w.substr(0, w.size() - 1));
    if (!plural) kept.push_back(w);
  }
  return kept;
}

std::vector<std::string> checkWordList(const std::vector<std::string>& words) {
  std::vector<std::string> problems;
  std::map<std::string, std::size_t> firstLine;
  bool anySix = false;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& w = words[i];
    std::string where = "line " + std::to_string(i + 1) + ": \"" + w + "\" ";
    if (!onlyLowerLetters(w)) {
      problems.push_back(where + "holds characters other than a to z");
      continue;
    }
    if (!playLength(w)) {
      problems.push_back(where + "has " + std::to_string(w.size()) + " letters; words have 3 to 6");
      continue;
    }
    // emplace keeps the first entry, so a third copy still names the line of the first.
    auto [it, fresh] = firstLine.emplace(w, i + 1);
    if (!fresh) problems.push_back(where + "repeats line " + std::to_string(it->second));
    anySix = anySix || w.size() == kMaxLetters;
  }
  if (!anySix) problems.push_back("the list holds no six-letter word");
  std::size_t bytes = packBytes(words).size();
  if (bytes > kCapacity)
    problems.push_back("the list takes " + std::to_string(bytes) + " bytes; the picture holds " +
                       std::to_string(kCapacity));
  return problems;
}

std::vector<std::uint8_t> packBytes(const std::vector<std::string>& words) {
  std::vector<std::uint8_t> bytes;
  for (const std::string& w : words) {
    bytes.insert(bytes.end(), w.begin(), w.end());
    bytes.push_back(',');
  }
  bytes.push_back(0);
  return bytes;
}

std::shared_ptr<qf::BitmapData> packPicture(const std::vector<std::string>& words) {
  std::vector<std::uint8_t> bytes = packBytes(words);
  // Padding to the full capacity lets the loop below read three bytes for every pixel.
  bytes.resize(kCapacity, 0);
  auto picture = std::make_shared<qf::BitmapData>(kPictureWidth, kPictureHeight, false, 0xFF000000);
  // Pixel 130, for example, takes bytes 390 to 392 and lands at column 2 of row 1.
  for (int n = 0; n < kPictureWidth * kPictureHeight; ++n) {
    const std::uint8_t* rgb = &bytes[std::size_t(n) * 3];
    picture->setPixel(n % kPictureWidth, n / kPictureWidth,
                      std::uint32_t(rgb[0]) << 16 | std::uint32_t(rgb[1]) << 8 | rgb[2]);
  }
  return picture;
}

} // namespace wordpack

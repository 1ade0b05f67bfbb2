/*
 * Checks the word-list unpacking by hiding bytes in pictures, running slices over them and
 * comparing the resulting buckets. Small hand-made pictures cover the stream's rules: a comma
 * completes a word, a 0 ends the list, and the picture's end does so too. Another test ties the
 * slice size to the frame step, and one reads the built library and compares it with the trimmed
 * system dictionary.
 */
#include "dictionary.hpp"

#include "wordpack/word_list.hpp"

#include "qf/bitmap.hpp"
#include "qf/files.hpp"
#include "qf/symbol_library.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

using wordgame::cDictionary;
using Bytes = std::vector<std::uint8_t>;
using Buckets = std::map<char, std::vector<std::string>>;

Bytes bytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

// A 128 by 147 picture holding `bytes` from pixel 0, black after them.
std::shared_ptr<qf::BitmapData> pictureOf(Bytes bytes) {
  // The size has to match the picture the dictionary reads: 18816 pixels of three bytes, 56448
  // bytes in all.
  auto picture = std::make_shared<qf::BitmapData>(128, 147, false, 0xFF000000);
  // Rounds up to whole pixels, since the loop below reads three bytes at a time: 4 bytes become 6,
  // the added ones 0.
  bytes.resize((bytes.size() + 2) / 3 * 3, 0);
  for (std::size_t n = 0; n * 3 < bytes.size(); ++n)
    picture->setPixel(int(n % 128), int(n / 128),
                      std::uint32_t(bytes[n * 3]) << 16 | std::uint32_t(bytes[n * 3 + 1]) << 8 | bytes[n * 3 + 2]);
  return picture;
}

// A letter without words gets no entry, so an expected map names only the letters in use.
Buckets bucketsOf(const cDictionary& d) {
  Buckets out;
  for (int b = 0; b < 26; ++b)
    for (int i = 0; i < d.getDictionaryLengthForLetter(b); ++i) out[char('a' + b)].push_back(d.getWord(b, i));
  return out;
}

// Unpacks at the top budget until the list is complete, at most the whole picture.
int unpack(cDictionary& d) {
  int slices = 0;
  // The cap lies above the 147 slices a whole picture takes at 128 pixels each, so a list that
  // never finishes fails the test instead of hanging it.
  while (!d.isDone() && slices < 200) {
    d.ConvertDictionary(0);
    ++slices;
  }
  return slices;
}

TEST(DictionaryTest, UnpacksWordsIntoBucketsByFirstLetter) {
  struct Case {
    const char* what;
    Bytes bytes;
    Buckets buckets;
    bool six;
  };
  // The 0 is appended separately because a string built from a literal stops before its own. The
  // case with only "cat" gets its 0 from the black pixels after it, and with no comma before that
  // 0 the word is dropped.
  const Case cases[] = {
      {"two words", {99, 97, 116, 44, 97, 99, 116, 44, 0}, {{'a', {"act"}}, {'c', {"cat"}}}, false},
      {"short words are dropped", bytesOf(std::string("abc,de,fgh,") + '\0'), {{'a', {"abc"}}, {'f', {"fgh"}}}, false},
      {"a word ended by the 0 instead of a comma", bytesOf("cat"), {}, false},
      {"two commas in a row", bytesOf(std::string("cat,,dog,") + '\0'), {{'c', {"cat"}}, {'d', {"dog"}}}, false},
      {"bytes after the 0", bytesOf(std::string("cat,") + '\0' + "dog,planet,"), {{'c', {"cat"}}}, false},
      {"a 0 first", bytesOf(std::string(1, '\0') + "cat,"), {}, false},
      {"stored order is kept",
       bytesOf(std::string("tree,tee,test,planet,") + '\0'),
       {{'p', {"planet"}}, {'t', {"tree", "tee", "test"}}},
       true},
      {"longer words are listed, not played", bytesOf(std::string("planets,") + '\0'), {{'p', {"planets"}}}, false},
      {"bytes outside a to z spoil only their word",
       bytesOf(std::string("Cat,c4t,\x01og,dog,gu\xe9,") + '\0'),
       {{'d', {"dog"}}},
       false},
  };
  for (const Case& c : cases) {
    cDictionary d(pictureOf(c.bytes));
    unpack(d);
    EXPECT_TRUE(d.isDone()) << c.what;
    EXPECT_EQ(bucketsOf(d), c.buckets) << c.what;
    EXPECT_EQ(d.hasSixLetterWord(), c.six) << c.what;
  }
}

TEST(DictionaryTest, APictureWithoutItsZeroEndsAtItsLastPixel) {
  // "abc," over and over to the last byte: no 0 anywhere.
  Bytes bytes;
  while (bytes.size() < 128 * 147 * 3) bytes.push_back(Bytes{'a', 'b', 'c', ','}[bytes.size() % 4]);
  cDictionary d(pictureOf(bytes));
  // One slice for each row of 128 pixels; no 0 cuts the reading short.
  EXPECT_EQ(unpack(d), 147);
  EXPECT_TRUE(d.isDone());
  EXPECT_DOUBLE_EQ(d.getPercent(), 1);
  // 56448 bytes divide evenly by the 4 of "abc,", so the last byte is a comma and the 14112th word
  // is complete.
  EXPECT_EQ(d.getDictionaryLengthForLetter(0), 128 * 147 * 3 / 4);
  d.ConvertDictionary(0); // nothing left to read
  EXPECT_EQ(d.getDictionaryLengthForLetter(0), 128 * 147 * 3 / 4);
}

TEST(DictionaryTest, SliceBudgetFollowsTheFrameRate) {
  struct Case {
    double step;
    int pixels;
  };
  // The steps at 0.15 and 0.05 probe the edges: 0.15 already gets the smallest slice, while 0.05
  // still gets the largest.
  const Case cases[] = {{0.2, 32}, {0.15, 32}, {0.1, 64}, {0.06, 64}, {0.05, 128}, {1.0 / 32, 128}, {0, 128}};
  for (const Case& c : cases) {
    EXPECT_EQ(cDictionary::sliceBudget(c.step), c.pixels) << c.step;
    Bytes filler(3 * 1000, 'a'); // one long word, no end within a slice
    cDictionary d(pictureOf(filler));
    d.ConvertDictionary(c.step);
    // The share of the picture read shows how many pixels the slice really took: 32 of 18816 for a
    // step of 0.2.
    EXPECT_DOUBLE_EQ(d.getPercent(), c.pixels / 18816.0) << c.step;
  }
}

// The picture the build packs, read the way the module reads it: through
// the library's "random" clip drawn into a black bitmap.
TEST(DictionaryTest, TheBuiltLibraryHoldsThePackedList) {
  auto bytes = qf::Files::readBytes(WORDGAME_LIBRARY);
  ASSERT_TRUE(bytes);
  std::string error;
  auto library = qf::SymbolLibrary::load(*bytes, &error, {false});
  ASSERT_NE(library, nullptr) << error;
  auto artwork = library->create("random");
  ASSERT_NE(artwork, nullptr);
  cDictionary d(*artwork);
  int slices = unpack(d);
  EXPECT_TRUE(d.isDone());
  // Fewer slices than rows means the list ended at its 0, not at the picture's last pixel.
  EXPECT_LT(slices, 147);

  auto lines = qf::Files::readBytes("/usr/share/dict/american-english-small");
  ASSERT_TRUE(lines);
  std::vector<std::string> dictionary;
  std::string line;
  for (std::uint8_t c : *lines) {
    if (c == '\n')
      dictionary.push_back(std::exchange(line, {}));
    else
      line += char(c);
  }
  std::vector<std::string> expected = wordpack::trimDictionary(dictionary), unpacked;
  // The map runs from a to z and each bucket keeps its stored order, so the comparison covers the
  // order of the words as well as their presence.
  for (const auto& [letter, words] : bucketsOf(d)) unpacked.insert(unpacked.end(), words.begin(), words.end());
  EXPECT_EQ(unpacked, expected);
  // Checked apart from the comparison above, which would also pass if the trimming itself let
  // these through.
  for (const char* nonWord : {"xiv", "xxxvii", "lxix", "rpm"})
    EXPECT_EQ(std::count(unpacked.begin(), unpacked.end(), nonWord), 0) << nonWord;
  EXPECT_TRUE(d.hasSixLetterWord());
}

TEST(DictionaryTest, ArtworkThatEndsEarlyReadsBlackAfterIt) {
  auto small = std::make_shared<qf::BitmapData>(2, 1, false, 0xFF000000);
  small->setPixel(0, 0, 0x636174); // c a t
  small->setPixel(1, 0, 0x2C646F); // , d o   (then black: the list ends after "do")
  qf::Bitmap artwork(small);
  cDictionary d(artwork);
  unpack(d);
  // "do" is missing because the black after it supplies a 0 where its comma would be.
  EXPECT_EQ(bucketsOf(d), (Buckets{{'c', {"cat"}}}));
}

} // namespace

/*
 * Pins the trimming rules, the exact wording of the problems, the capacity at its edge and the
 * order of bytes in the pixels. The first two tests run tables of cases and print a case's
 * description when it fails. The other two build lists whose byte counts are known, so that the
 * limit and the pixel positions can be worked out by hand.
 */
#include "wordpack/word_list.hpp"

#include "qf/bitmap.hpp"

#include <gtest/gtest.h>

namespace {

using Words = std::vector<std::string>;

TEST(WordpackTest, TrimKeepsPlayWordsInAlphabeticalOrder) {
  struct Case {
    const char* what;
    Words lines;
    Words kept;
  };
  // The bytes of "é" fall outside a to z, so "café" goes as a whole rather than losing a letter.
  // "strait" and "planets" sit on either side of the six-letter limit.
  const Case cases[] = {
      {"names, apostrophes, accents and lengths",
       {"Abe", "cat's", "café", "at", "planets", "strait", "cat"},
       {"cat", "strait"}},
      {"a plural whose stem is listed goes", {"cats", "cat", "dogs"}, {"cat", "dogs"}},
      {"double s is no plural", {"glass", "glas", "bass", "bas"}, {"bas", "bass", "glas", "glass"}},
      {"repeats and line ends", {"tree\r", "tree", "bee "}, {"bee", "tree"}},
      {"Roman numerals go, words spelt with their letters stay",
       {"iii", "xiv", "xxxix", "lxvii", "clxix", "mcmxc", "mix", "civil", "did", "livid", "mimic", "vivid"},
       {"civil", "did", "livid", "mimic", "mix", "vivid"}},
      {"abbreviations without a vowel go, y counts as one", {"rpm", "nth", "tsk", "gym", "shy", "rhythm"},
       {"gym", "rhythm", "shy"}},
  };
  for (const Case& c : cases) EXPECT_EQ(wordpack::trimDictionary(c.lines), c.kept) << c.what;
}

TEST(WordpackTest, ChecksRefuseWhatPlayCannotUse) {
  struct Case {
    const char* what;
    Words words;
    Words problems;
  };
  // Lists are compared whole, so the faulty ones include "planet" to keep the missing six-letter
  // word from adding a second problem.
  const Case cases[] = {
      {"a good list", {"act", "cat", "planet"}, {}},
      {"capitals", {"Cat", "planet"}, {"line 1: \"Cat\" holds characters other than a to z"}},
      {"comma inside a word", {"c,t", "planet"}, {"line 1: \"c,t\" holds characters other than a to z"}},
      {"empty line", {"planet", ""}, {"line 2: \"\" holds characters other than a to z"}},
      {"too short and too long",
       {"at", "planets", "planet"},
       {"line 1: \"at\" has 2 letters; words have 3 to 6", "line 2: \"planets\" has 7 letters; words have 3 to 6"}},
      {"repeat", {"planet", "cat", "cat"}, {"line 3: \"cat\" repeats line 2"}},
      {"no six-letter word", {"cat", "act"}, {"the list holds no six-letter word"}},
  };
  for (const Case& c : cases) EXPECT_EQ(wordpack::checkWordList(c.words), c.problems) << c.what;
}

TEST(WordpackTest, CapacityCountsSeparatorsAndTheFinalZero) {
  // 8064 words of six letters take 7 bytes each: 56448 bytes, one more than
  // the picture holds once the final 0 is added.
  Words full(wordpack::kCapacity / 7, "planet");
  // Each index is written as six base-26 digits, giving "aaaaaa" for 0 and "aaaabb" for 27. The
  // words must differ, or repeats would be reported beside the size.
  for (std::size_t i = 0; i < full.size(); ++i) {
    std::size_t n = i;
    for (int k = 5; k >= 0; --k, n /= 26) full[i][std::size_t(k)] = char('a' + n % 26);
  }
  EXPECT_EQ(wordpack::checkWordList(full), Words{"the list takes 56449 bytes; the picture holds 56448"});
  // One word fewer makes 8063 * 7 + 1 = 56442 bytes, which fits with 6 to spare.
  full.pop_back();
  EXPECT_TRUE(wordpack::checkWordList(full).empty());
}

TEST(WordpackTest, PictureHoldsBytesInPixelOrderRedGreenBlue) {
  // "cat,act," and the final 0 make nine bytes, exactly three pixels, so pixel 3 is the first that
  // holds only padding.
  auto picture = wordpack::packPicture({"cat", "act"});
  ASSERT_EQ(picture->width(), 128);
  ASSERT_EQ(picture->height(), 147);
  EXPECT_EQ(picture->getPixel(0, 0), 0x636174u); // c a t
  EXPECT_EQ(picture->getPixel(1, 0), 0x2C6163u); // , a c
  EXPECT_EQ(picture->getPixel(2, 0), 0x742C00u); // t , 0
  EXPECT_EQ(picture->getPixel(3, 0), 0u);
  EXPECT_EQ(picture->getPixel(127, 146), 0u);

  // Past the first row: pixel 128 is the first of row 1.
  Words many(60, "planet"); // 420 bytes: pixel 139 ends the last word, pixel 140 holds the 0
  // Pixel 139 is column 11 of row 1, as 139 - 128 = 11, and holds bytes 417 to 419.
  auto wide = wordpack::packPicture(many);
  EXPECT_EQ(wide->getPixel(11, 1), 0x65742Cu); // e t ,
  EXPECT_EQ(wide->getPixel(12, 1), 0u);
  // The words are read from exact colour values, so a trip through PNG must leave the picture's
  // hash unchanged.
  auto again = qf::BitmapData::fromPng(wide->toPng());
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->hash(), wide->hash());
}

} // namespace

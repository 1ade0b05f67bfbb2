/*
 * Turns pixel colours into a byte stream and the stream into words. Each ConvertDictionary() call
 * feeds readByte() a limited number of pixels; the half-built word and its bucket stay in members,
 * so a word may straddle two calls. A comma files the word, and a 0 byte or the picture's end
 * finishes the work.
 */
#include "dictionary.hpp"

#include "qf/bitmap.hpp"

#include <cmath>

namespace wordgame {

// Black pixels give 0 bytes, so the list ends at the first uncovered pixel that is read.
cDictionary::cDictionary(const qf::DisplayObject& artwork)
    : cDictionary(std::make_shared<qf::BitmapData>(kWidth, kHeight, false, 0xFF000000)) {
  bmp->draw(artwork);
}

cDictionary::cDictionary(std::shared_ptr<qf::BitmapData> picture) : bmp(std::move(picture)) {}

int cDictionary::sliceBudget(double step) {
  // A step of 0.06 gives a rate of about 16.7 and so 64 pixels.
  double rate = step > 0 ? 1 / step : INFINITY;
  if (rate < 10) return 32;
  if (rate < 20) return 64;
  return 128;
}

void cDictionary::ConvertDictionary(double step) {
  // finish() moves dictOffset to the end, so this check covers both ways of finishing.
  if (dictOffset >= kPixels) return;
  for (int n = sliceBudget(step); n > 0 && !DictionaryConverted; --n) {
    std::uint32_t rgb = bmp->getPixel(dictOffset % kWidth, dictOffset / kWidth);
    for (int shift : {16, 8, 0}) {
      readByte(std::uint8_t(rgb >> shift));
      if (DictionaryConverted) return;
    }
    ++dictOffset;
  }
  // A picture without its final 0 ends where the picture ends.
  if (dictOffset >= kPixels) finish();
}

void cDictionary::readByte(std::uint8_t byte) {
  if (grabDictIndex) {
    // The first byte also stays in the word. A capital 'A' gives index -32 here, but it marks the
    // word as spoilt, so the index is never used.
    dictIndex = byte - 'a';
    grabDictIndex = false;
  }
  if (byte == 0) {
    finish();
  } else if (byte == ',') {
    // Words with a byte outside a to z are skipped: their bucket may not
    // exist, and no tile could spell them.
    if (word.size() > 2 && !wordSpoilt_) {
      sixLetterWords_ += word.size() == 6;
      WordList[std::size_t(dictIndex)].push_back(word);
    }
    word.clear();
    wordSpoilt_ = false;
    grabDictIndex = true;
  } else {
    wordSpoilt_ = wordSpoilt_ || byte < 'a' || byte > 'z';
    word += char(byte);
  }
}

void cDictionary::finish() {
  DictionaryConverted = true;
  dictOffset = kPixels;
  // A last word without its closing comma is dropped.
  word.clear();
}

int cDictionary::getDictionaryLengthForLetter(int bucket) const { return int(WordList.at(std::size_t(bucket)).size()); }

const std::string& cDictionary::getWord(int bucket, int position) const {
  return WordList.at(std::size_t(bucket)).at(std::size_t(position));
}

} // namespace wordgame

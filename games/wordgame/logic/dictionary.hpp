#pragma once
// The word list, unpacked from its picture a slice a frame: words of three
// letters or more in 26 buckets by first letter, in stored order.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qf {
class BitmapData;
class DisplayObject;
} // namespace qf

namespace wordgame {

class cDictionary {
public:
  static constexpr int kWidth = 128;
  static constexpr int kHeight = 147;
  static constexpr int kPixels = kWidth * kHeight;

  // Reads the picture drawn at its origin into a black 128 by 147 bitmap, so
  // whatever the artwork leaves uncovered reads as black.
  explicit cDictionary(const qf::DisplayObject& artwork);
  // Reads the first 128 by 147 pixels of `picture` as they are.
  explicit cDictionary(std::shared_ptr<qf::BitmapData> picture);

  // Unpacks one slice: 32, 64 or 128 pixels for frame rates below 10, below
  // 20, and from 20 (a step of 0 counts as the fastest rate).
  void ConvertDictionary(double step);
  bool isDone() const { return DictionaryConverted; }
  // Share of the picture read so far.
  double getPercent() const { return double(dictOffset) / kPixels; }
  int getDictionaryLengthForLetter(int bucket) const;
  const std::string& getWord(int bucket, int position) const;
  // Whether a game can be played on this list at all.
  bool hasSixLetterWord() const { return sixLetterWords_ > 0; }

  static int sliceBudget(double step);

private:
  void readByte(std::uint8_t byte);
  void finish();

  std::array<std::vector<std::string>, 26> WordList;
  std::shared_ptr<qf::BitmapData> bmp;
  int dictOffset = 0;
  std::string word;
  bool grabDictIndex = true;
  int dictIndex = 0;
  // The word being built holds a byte outside a to z and will not be listed.
  bool wordSpoilt_ = false;
  bool DictionaryConverted = false;
  int sixLetterWords_ = 0;
};

} // namespace wordgame

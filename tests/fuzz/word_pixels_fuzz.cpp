// The word game's word list read from the picture's pixels, past the PNG
// decoder, so that the fuzzer's effort goes into the word list's own reader.
#include "dictionary.hpp"
#include "qf/bitmap.hpp"

#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr int WIDTH = 128, HEIGHT = 147;
  auto picture = std::make_shared<qf::BitmapData>(WIDTH, HEIGHT, true, 0);
  // Four bytes a pixel, red, green, blue and alpha, row by row; pixels the
  // input does not reach stay clear.
  for (std::size_t i = 0; i + 3 < size && i / 4 < std::size_t(WIDTH * HEIGHT); i += 4) {
    int pixel = int(i / 4);
    std::uint32_t argb = std::uint32_t(data[i + 3]) << 24 | std::uint32_t(data[i]) << 16 |
                         std::uint32_t(data[i + 1]) << 8 | data[i + 2];
    picture->setPixel32(pixel % WIDTH, pixel / WIDTH, argb);
  }
  wordgame::cDictionary dictionary(picture);
  while (!dictionary.isDone()) dictionary.ConvertDictionary(0);
  for (int bucket = 0; bucket < 26; ++bucket)
    for (int i = 0; i < dictionary.getDictionaryLengthForLetter(bucket); ++i) dictionary.getWord(bucket, i);
  return 0;
}

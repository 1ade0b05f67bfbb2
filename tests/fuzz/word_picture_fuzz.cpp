// The word game's word list: a PNG picture, decoded, then unpacked whole.
#include "dictionary.hpp"
#include "qf/bitmap.hpp"

#include <cstdint>

namespace {

// The picture reaches the game through its library, whose loader refuses a
// picture of more pixels than this before decoding it.
bool loaderWouldDecode(const std::uint8_t* data, std::size_t size) {
  if (size < 24) return false;
  auto be32 = [&](std::size_t at) {
    return std::uint64_t(data[at]) << 24 | std::uint64_t(data[at + 1]) << 16 | std::uint64_t(data[at + 2]) << 8 |
           data[at + 3];
  };
  std::uint64_t w = be32(16), h = be32(20);
  return w <= 8192 && h <= 8192 && w * h <= (32u << 20);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (!loaderWouldDecode(data, size)) return 0;
  auto picture = qf::BitmapData::fromPng(std::vector<std::uint8_t>(data, data + size));
  if (!picture) return 0;
  wordgame::cDictionary dictionary(picture);
  while (!dictionary.isDone()) dictionary.ConvertDictionary(0);
  for (int bucket = 0; bucket < 26; ++bucket)
    for (int i = 0; i < dictionary.getDictionaryLengthForLetter(bucket); ++i) dictionary.getWord(bucket, i);
  return 0;
}

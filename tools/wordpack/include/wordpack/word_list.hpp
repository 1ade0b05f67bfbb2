#pragma once
// The word game's word list and the picture that carries it: every word
// followed by ",", then a 0 byte, stored three bytes a pixel (red, green,
// blue) in row order over a 128 by 147 picture; what the bytes leave unused
// stays black.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qf {
class BitmapData;
}

namespace wordpack {

constexpr int kPictureWidth = 128;
constexpr int kPictureHeight = 147;
constexpr std::size_t kCapacity = std::size_t(kPictureWidth) * kPictureHeight * 3;
constexpr std::size_t kMinLetters = 3;
constexpr std::size_t kMaxLetters = 6;

// The play words of a dictionary file's lines: only words of a to z (names
// with capitals and words with apostrophes go), of 3 to 6 letters, each
// once, plurals whose stem is also listed left out, Roman numerals and
// vowel-less abbreviations left out, in alphabetical order.
std::vector<std::string> trimDictionary(const std::vector<std::string>& lines);

// Why a list cannot be packed; empty when it can. Lines count from 1.
std::vector<std::string> checkWordList(const std::vector<std::string>& words);

// The byte stream of a list (no checks).
std::vector<std::uint8_t> packBytes(const std::vector<std::string>& words);

// The picture of a list that passed checkWordList.
std::shared_ptr<qf::BitmapData> packPicture(const std::vector<std::string>& words);

} // namespace wordpack

// Writes a damaged word-list picture: words with bytes outside a to z, no
// six-letter word, and no final 0 (the words fill the picture to its end).
#include "wordpack/word_list.hpp"

#include "qf/bitmap.hpp"

#include <iostream>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: wordgame_fault_picture OUT.png\n";
    return 2;
  }
  std::vector<std::string> words = {"Cat", "d\x01g",
                                    "\xff"
                                    "ox",
                                    "bee"};
  while (wordpack::packBytes(words).size() <= wordpack::kCapacity) words.push_back("tree");
  words.pop_back();
  // packPicture ends the stream with a 0; overwrite it and the unused tail with more letters.
  auto picture = wordpack::packPicture(words);
  std::size_t used = wordpack::packBytes(words).size() - 1;
  for (std::size_t b = used; b < wordpack::kCapacity; ++b) {
    int n = int(b / 3), x = n % wordpack::kPictureWidth, y = n / wordpack::kPictureWidth;
    std::uint32_t rgb = picture->getPixel(x, y);
    int shift = 16 - 8 * int(b % 3);
    rgb = (rgb & ~(0xFFu << shift)) | (std::uint32_t('z') << shift);
    picture->setPixel(x, y, rgb);
  }
  return picture->writePng(argv[1]) ? 0 : 1;
}

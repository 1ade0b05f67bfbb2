// wordpack [--trim] LIST OUT.png
// Packs a word list, one word a line, into the word game's word-list
// picture. With --trim, LIST is a dictionary file that is first trimmed to
// play words; without it, the list must already hold play words only.
#include "wordpack/word_list.hpp"

#include "qf/bitmap.hpp"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  auto trim = std::find(args.begin(), args.end(), "--trim");
  bool trimming = trim != args.end();
  if (trimming) args.erase(trim);
  if (args.size() != 2) {
    std::cerr << "usage: wordpack [--trim] LIST OUT.png\n";
    return 2;
  }
  std::ifstream in(args[0]);
  if (!in) {
    std::cerr << "wordpack: cannot read " << args[0] << "\n";
    return 1;
  }
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::vector<std::string> words = trimming ? wordpack::trimDictionary(lines) : lines;

  std::vector<std::string> problems = wordpack::checkWordList(words);
  if (!problems.empty()) {
    for (const std::string& p : problems) std::cerr << "wordpack: " << args[0] << ": " << p << "\n";
    return 1;
  }
  if (!wordpack::packPicture(words)->writePng(args[1])) {
    std::cerr << "wordpack: cannot write " << args[1] << "\n";
    return 1;
  }
  auto six = std::count_if(words.begin(), words.end(), [](const std::string& w) { return w.size() == 6; });
  std::cout << "wordpack: " << words.size() << " words (" << six << " of six letters), "
            << wordpack::packBytes(words).size() << " of " << wordpack::kCapacity << " bytes\n";
  return 0;
}

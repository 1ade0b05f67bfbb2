// libdraw OUT.png DIR SYMBOL WIDTH HEIGHT: draws one symbol of the library
// in DIR (library.xml and its media) into a picture of that size, its
// origin at the picture's top left, and writes it as a PNG. Pictures that
// ship as plain files (house adverts) are drawn this way from vector art.
#include "qf/bitmap.hpp"
#include "qf/symbol_library.hpp"

#include <cstdlib>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
  if (argc != 6) {
    std::cerr << "usage: libdraw OUT.png DIR SYMBOL WIDTH HEIGHT\n";
    return 1;
  }
  std::string error;
  auto bytes = qf::packSymbolLibraryFolder(argv[2], &error);
  auto library = bytes ? qf::SymbolLibrary::load(*bytes, &error) : nullptr;
  if (!library) {
    std::cerr << "libdraw: " << argv[2] << ": " << error << "\n";
    return 1;
  }
  auto symbol = library->create(argv[3]);
  int width = std::atoi(argv[4]), height = std::atoi(argv[5]);
  if (!symbol || width <= 0 || height <= 0) {
    std::cerr << "libdraw: no symbol " << argv[3] << " or a bad size\n";
    return 1;
  }
  qf::BitmapData picture(width, height, true, 0x00000000);
  picture.draw(*symbol);
  if (!picture.writePng(argv[1])) {
    std::cerr << "libdraw: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}

// symbolpaint DIR OUTDIR SYMBOL=WxH...: packs DIR/library.xml as libpack
// does, then draws each named symbol from its origin into a transparent
// picture of that size, written as OUTDIR/SYMBOL.png. Pictures drawn this
// way keep their vector art's clean edges at the size they are shown at.
#include "qf/bitmap.hpp"
#include "qf/symbol_library.hpp"

#include <charconv>
#include <filesystem>
#include <iostream>
#include <string>

namespace {

struct Request {
  std::string symbol;
  int width = 0, height = 0;
};

bool parse(std::string_view text, Request& out) {
  std::size_t eq = text.rfind('='), by = text.rfind('x');
  if (eq == std::string_view::npos || by == std::string_view::npos || by < eq) return false;
  out.symbol = std::string(text.substr(0, eq));
  auto w = std::from_chars(text.data() + eq + 1, text.data() + by, out.width);
  auto h = std::from_chars(text.data() + by + 1, text.data() + text.size(), out.height);
  return !out.symbol.empty() && w.ec == std::errc() && h.ec == std::errc() && out.width > 0 && out.height > 0 &&
         out.width <= 4096 && out.height <= 4096;
}

} // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: symbolpaint DIR OUTDIR SYMBOL=WxH...\n"
                 "  draws each symbol of DIR/library.xml into OUTDIR/SYMBOL.png\n";
    return 2;
  }
  std::filesystem::path dir = argv[1], out = argv[2];
  std::string error;
  auto bytes = qf::packSymbolLibraryFolder(dir, &error);
  auto library = bytes ? qf::SymbolLibrary::load(*bytes, &error) : nullptr;
  if (!library) {
    std::cerr << "symbolpaint: " << dir.string() << ": " << error << "\n";
    return 1;
  }
  std::filesystem::create_directories(out);
  for (int i = 3; i < argc; ++i) {
    Request request;
    if (!parse(argv[i], request)) {
      std::cerr << "symbolpaint: " << argv[i] << " is not SYMBOL=WxH\n";
      return 2;
    }
    auto art = library->create(request.symbol);
    if (!art) {
      std::cerr << "symbolpaint: no symbol " << request.symbol << "\n";
      return 1;
    }
    qf::BitmapData picture(request.width, request.height, true, 0);
    picture.draw(*art);
    std::filesystem::path file = out / (request.symbol + ".png");
    if (!picture.writePng(file.string())) {
      std::cerr << "symbolpaint: cannot write " << file.string() << "\n";
      return 1;
    }
  }
  return 0;
}

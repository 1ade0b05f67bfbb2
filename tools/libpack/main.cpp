// libpack OUT.dat DIR: checks DIR/library.xml and the files it names, and
// writes them as one symbol library archive; the same folder always gives
// the same bytes.
#include "qf/symbol_library.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace {

bool writeFile(const std::filesystem::path& out, const std::vector<std::uint8_t>& bytes, std::string* error) {
  // Through a temporary file, so a failed run leaves no half-written module behind.
  std::filesystem::path tmp = out;
  tmp += ".tmp";
  {
    std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!f.flush()) {
      *error = "cannot write " + tmp.string();
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(tmp, out, ec);
  if (ec) {
    *error = "cannot replace " + out.string() + ": " + ec.message();
    std::filesystem::remove(tmp, ec);
    return false;
  }
  return true;
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: libpack OUT.dat DIR\n"
                 "  packs DIR/library.xml and the files it names into OUT.dat\n";
    return 2;
  }
  std::filesystem::path out = argv[1], dir = argv[2];
  std::string error;
  std::vector<std::string> unused;
  auto bytes = qf::packSymbolLibraryFolder(dir, &error, &unused);
  if (!bytes) {
    std::cerr << "libpack: " << dir.string() << ": " << error << "\n";
    return 1;
  }
  for (auto& path : unused) std::cerr << "libpack: note: " << path << " is not named by library.xml; left out\n";
  if (!writeFile(out, *bytes, &error)) {
    std::cerr << "libpack: " << error << "\n";
    return 1;
  }
  return 0;
}

#include "host/controllers/packaged_game.hpp"

namespace host {
namespace {

std::string& current() {
  static std::string file = std::string(PackagedGame::MODULE_NAME) + PackagedGame::FILE_ENDING;
  return file;
}

} // namespace

const std::string& PackagedGame::file() { return current(); }

void PackagedGame::nameAfterDescriptor(const std::filesystem::path& descriptor) {
  current() = descriptor.stem().string() + FILE_ENDING;
}

} // namespace host

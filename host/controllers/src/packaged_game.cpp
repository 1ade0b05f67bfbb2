/*
 * Builds a module file name by adding FILE_ENDING to a descriptor's stem or to MODULE_NAME.
 */
#include "host/controllers/packaged_game.hpp"

namespace host {

std::string PackagedGame::fileFor(const std::filesystem::path& descriptor) { return descriptor.stem().string() + FILE_ENDING; }

std::string PackagedGame::defaultFile() { return std::string(MODULE_NAME) + FILE_ENDING; }

} // namespace host

#pragma once
// A file read by mapping it rather than copying it, for files of the
// application folder, which nothing rewrites while the program runs.
#include "qf/shared_bytes.hpp"

#include <filesystem>
#include <optional>

namespace qf {

// The file's bytes, mapped read-only for as long as they are shared; null
// when it cannot be opened or is not a regular file.
std::optional<SharedBytes> mapFile(const std::filesystem::path& path);

} // namespace qf

#pragma once
// A downloaded copy in the storage folder and its companion, the file of the
// same name followed by ".md5" that holds the version tag it was listed with.
#include "qf/value.hpp"

#include <filesystem>
#include <optional>
#include <string>

namespace services {

std::filesystem::path companionOf(const std::filesystem::path& file);
// The companion's text; empty when there is none, or it is too long to be a tag.
std::string readCompanion(const std::filesystem::path& file);

// Puts `bytes` in place of `file` and `tag` in place of its companion. Each is
// first written whole to "<its name>.part" and checked by length; only then is
// the file renamed over the old one, and its companion after it. A failure
// removes the part files and leaves the older copy and companion as they
// were; the reason is returned. (Should the last rename fail, the new copy
// stands beside its old tag: `getFilePath` does not take it, and the next run
// fetches it again.)
std::optional<std::string> replaceStoredCopy(const std::filesystem::path& file, const qf::Bytes& bytes,
                                             const std::string& tag);

} // namespace services

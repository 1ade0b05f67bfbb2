#pragma once
// The application descriptor that a run starts from.
#include "host/core/settings.hpp"

#include <filesystem>
#include <optional>
#include <string>

namespace host {

// Where the picker build's descriptor lies in an application folder.
std::filesystem::path defaultDescriptor(const std::filesystem::path& applicationFolder);

// The descriptor's settings, loaded once for the whole run; none, with
// `fault` telling why, when the file cannot be read, is empty, is not
// well-formed XML or names no application id that can name a storage folder.
std::optional<ALSettings> readDescriptor(const std::filesystem::path& file, std::string* fault);

} // namespace host

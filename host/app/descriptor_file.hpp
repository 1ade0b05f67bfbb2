#pragma once
// The application descriptor that a run starts from.
#include "host/core/settings.hpp"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace host {

// Where the picker build's descriptor lies in an application folder.
std::filesystem::path defaultDescriptor(const std::filesystem::path& applicationFolder);

struct DescriptorFault {
  std::string text;
  // The name is no regular file of at most MAX_DESCRIPTOR_BYTES (a device, a
  // pipe, a file too large): a fault of the command line more than of the file.
  bool unreadableFile = false;
};
constexpr std::size_t MAX_DESCRIPTOR_BYTES = 1 << 20;

// The descriptor's settings, loaded once for the whole run; none, with
// `fault` telling why, when the file cannot be read, is empty, is not
// well-formed XML or names no application id that can name a storage folder.
std::optional<ALSettings> readDescriptor(const std::filesystem::path& file, DescriptorFault* fault);

} // namespace host

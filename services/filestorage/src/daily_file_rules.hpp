#pragma once
// What the daily-file update accepts from its server. Downloaded files are
// data, never code: only a few data kinds are taken, each must look like its
// kind, and names are flat so that a file can only land in the storage folder
// under the name `getFilePath` looks for.
#include "qf/value.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace services::daily_files {

// Bounds on what a server may make us hold or do in one run.
constexpr std::int64_t MAX_LIST_BYTES = 256 * 1024;
constexpr std::size_t MAX_ENTRIES = 200;
constexpr std::int64_t MAX_FILE_BYTES = 32 * 1024 * 1024;
constexpr std::size_t MAX_NAME_LENGTH = 128;

enum class DataKind { Layout, Picture, Xml, Sound };

// A name of 1 to MAX_NAME_LENGTH characters of [A-Za-z0-9._-], not starting with "..".
bool isFlatName(std::string_view name);
// The data kind that the name's ending says, or none (code, or anything else).
std::optional<DataKind> dataKindOf(std::string_view name);
// A version tag that can name content: 32 hexadecimal digits.
bool isDigest(std::string_view tag);
// Whether `tag` is a digest and names these bytes (letter case aside).
bool digestMatches(const qf::Bytes& bytes, std::string_view tag);
// Whether the bytes start the way files of that kind do; a code module
// (an ELF object) never fits, whatever its name says.
bool contentFits(DataKind kind, const qf::Bytes& bytes);
bool isCodeModule(const qf::Bytes& bytes);
// Whether the application folder's file of that name is a code module: a
// name no download may take, whatever it brings.
bool packagedIsCodeModule(std::string_view name);

// Why a list entry is not taken, or none when it is.
std::optional<std::string> entryRefusal(std::string_view name, std::string_view md5, std::int64_t size);

// The name as it goes into an address (qf::encodeURIComponent).
std::string percentEncoded(std::string_view text);

} // namespace services::daily_files

#pragma once
// Where things lie in a module file: the part the dynamic loader reads, and
// the symbol library the build put after it, in a section never mapped.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace qf {

// The section that holds a module's own symbol library.
inline constexpr const char* LIBRARY_SECTION = ".qf_library";

struct ElfLayout {
  // The leading bytes that hold the headers and every segment: all that
  // dlopen reads of the file.
  std::size_t loadedSize = 0;
  // The library section's bytes, when the module has one.
  std::optional<std::span<const std::uint8_t>> library;
};

// For a file elfRefusal let pass; null, with the reason in `error`, when a
// segment or the section headers do not fit the bytes.
std::optional<ElfLayout> elfLayout(std::span<const std::uint8_t> file, std::string* error);

} // namespace qf

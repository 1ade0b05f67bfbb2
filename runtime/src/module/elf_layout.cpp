/*
 * Works out how many leading bytes of a module file dlopen needs and where its embedded library
 * lies. elfLayout takes the furthest end among the headers and segments, then has unmappedSection
 * look the library up by name. That lookup can find it, find none or fail, and only a failure
 * writes the error text. The input must have passed elfRefusal, since header reads here ignore
 * their results.
 */
#include "elf_layout.hpp"

#include "elf_read.hpp"

#include <elf.h>

#include <algorithm>
#include <cstring>

namespace qf {
namespace {

using elf::fits;
using elf::malformed;
using elf::readAt;

// The section named `name` that no segment maps, read through the section
// headers; none when the file has no section headers or no such section.
std::optional<std::span<const std::uint8_t>> unmappedSection(std::span<const std::uint8_t> file,
                                                             const Elf64_Ehdr& header, const char* name,
                                                             std::string* error) {
  // Loading works from segments, so a file without section headers is still valid: none is
  // returned and `error` stays untouched.
  if (header.e_shoff == 0 || header.e_shnum == 0) return std::nullopt;
  auto fail = [&](const char* why) -> std::optional<std::span<const std::uint8_t>> {
    *error = malformed(why);
    return std::nullopt;
  };
  // These checks keep each later call of `section` in range, including the one for the name table.
  if (header.e_shentsize != sizeof(Elf64_Shdr) || header.e_shstrndx >= header.e_shnum ||
      !fits(file, header.e_shoff, std::uint64_t(header.e_shnum) * sizeof(Elf64_Shdr)))
    return fail("the section headers lie outside the file");
  auto section = [&](std::uint16_t i) {
    Elf64_Shdr s;
    readAt(file, header.e_shoff + std::uint64_t(i) * sizeof(Elf64_Shdr), s);
    return s;
  };
  Elf64_Shdr names = section(header.e_shstrndx);
  if (names.sh_type != SHT_STRTAB || !fits(file, names.sh_offset, names.sh_size))
    return fail("the section names lie outside the file");
  // Counts the closing zero so that whole names are compared: 12 bytes for ".qf_library", which
  // makes ".qf_library2" differ at the twelfth.
  std::size_t wanted = std::strlen(name) + 1;
  for (std::uint16_t i = 0; i < header.e_shnum; ++i) {
    Elf64_Shdr s = section(i);
    // The order matters: the first test keeps the subtraction from wrapping, and the second keeps
    // memcmp inside the name table.
    if (s.sh_name >= names.sh_size || names.sh_size - s.sh_name < wanted ||
        std::memcmp(file.data() + names.sh_offset + s.sh_name, name, wanted) != 0)
      continue;
    if (s.sh_type != SHT_PROGBITS) return fail("the library section holds no bytes of the file");
    if (s.sh_flags & SHF_ALLOC) return fail("the library section is mapped");
    if (!fits(file, s.sh_offset, s.sh_size)) return fail("the library section lies outside the file");
    // A view into `file`, not a copy, so the caller must keep those bytes alive.
    return file.subspan(s.sh_offset, s.sh_size);
  }
  return std::nullopt;
}

} // namespace

std::optional<ElfLayout> elfLayout(std::span<const std::uint8_t> file, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<ElfLayout> {
    *error = why;
    return std::nullopt;
  };
  // elfRefusal has checked the file header and that the program headers fit.
  Elf64_Ehdr header;
  readAt(file, 0, header);
  ElfLayout layout;
  layout.loadedSize = std::max<std::size_t>(sizeof(header), header.e_phoff + header.e_phnum * sizeof(Elf64_Phdr));
  for (std::uint16_t i = 0; i < header.e_phnum; ++i) {
    Elf64_Phdr ph;
    readAt(file, header.e_phoff + std::uint64_t(i) * sizeof(Elf64_Phdr), ph);
    if (!fits(file, ph.p_offset, ph.p_filesz)) return fail(malformed("a segment lies outside the file"));
    // The check above keeps this sum from wrapping. Segments may come in any order: ends at 9000
    // and 4096 give 9000.
    layout.loadedSize = std::max<std::size_t>(layout.loadedSize, ph.p_offset + ph.p_filesz);
  }
  std::string why;
  layout.library = unmappedSection(file, header, LIBRARY_SECTION, &why);
  // No library and an empty `why` means the module simply has none, which is no failure.
  if (!why.empty()) return fail(why);
  return layout;
}

} // namespace qf

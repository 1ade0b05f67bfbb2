/*
 * Decides from the headers alone whether a shared object may go on to dlopen, answering with a
 * reason or with nothing. elfRefusal checks the file header, then walks the program headers and
 * hands the single dynamic segment to dynamicRefusal, which walks its entries. The order matters,
 * because later reads rely on the ranges checked before them.
 */
#include "elf_check.hpp"

#include "elf_read.hpp"

#include <elf.h>

#include <cstring>

namespace qf {
namespace {

using elf::malformed;
using elf::readAt;

// The dynamic section of the segment `dyn`: only DT_FLAGS_1 matters here.
std::optional<std::string> dynamicRefusal(std::span<const std::uint8_t> bytes, const Elf64_Phdr& dyn) {
  if (!elf::fits(bytes, dyn.p_offset, dyn.p_filesz))
    return malformed("the dynamic section lies outside the file");
  // The division drops a tail shorter than one entry: at 16 bytes each, 40 bytes give two entries.
  std::uint64_t count = dyn.p_filesz / sizeof(Elf64_Dyn);
  for (std::uint64_t i = 0; i < count; ++i) {
    Elf64_Dyn entry;
    if (!readAt(bytes, dyn.p_offset + i * sizeof(Elf64_Dyn), entry)) return malformed("a dynamic entry is cut off");
    // DT_NULL ends the list for the dynamic linker too, so entries behind it do not count.
    if (entry.d_tag == DT_NULL) return std::nullopt;
    if (entry.d_tag == DT_FLAGS_1 && (entry.d_un.d_val & DF_1_NODELETE))
      return std::string("refused: it asks never to be unloaded (NODELETE; linked with -z nodelete)");
  }
  return malformed("the dynamic section has no end");
}

} // namespace

std::optional<std::string> elfRefusal(std::span<const std::uint8_t> bytes) {
  Elf64_Ehdr header;
  if (!readAt(bytes, 0, header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0)
    return malformed("the file header is cut off");
  if (header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_ident[EI_DATA] != ELFDATA2LSB)
    return malformed("not a 64-bit little-endian object");
  if (header.e_type != ET_DYN) return malformed("not a shared object");
  if (header.e_phentsize != sizeof(Elf64_Phdr)) return malformed("unexpected program header size");
  // PN_XNUM moves the count elsewhere; no linker makes that many segments
  // for a module, so it is as good as broken.
  if (header.e_phnum == 0 || header.e_phnum == PN_XNUM) return malformed("no usable program headers");
  // Dividing the bytes that are left avoids a sum that could wrap. With 56-byte headers starting
  // at 64, a 200-byte file has room for 136 / 56 = 2, so a count of 3 is refused.
  if (header.e_phoff > bytes.size() ||
      (bytes.size() - header.e_phoff) / sizeof(Elf64_Phdr) < header.e_phnum)
    return malformed("the program headers lie outside the file");

  std::optional<Elf64_Phdr> dynamic;
  for (std::uint16_t i = 0; i < header.e_phnum; ++i) {
    Elf64_Phdr ph;
    // The result can be ignored, as the range check above covers each index.
    readAt(bytes, header.e_phoff + std::uint64_t(i) * sizeof(Elf64_Phdr), ph);
    if (ph.p_type == PT_TLS)
      return std::string("refused: it has thread-local storage (a TLS segment), which can keep it mapped "
                         "after unload");
    if (ph.p_type == PT_DYNAMIC) {
      // Just one segment is kept for the check after the loop, so a second would go unexamined.
      if (dynamic) return malformed("more than one dynamic section");
      dynamic = ph;
    }
  }
  if (!dynamic) return malformed("no dynamic section");
  return dynamicRefusal(bytes, *dynamic);
}

} // namespace qf

#pragma once
// What the loader reads from a module's ELF headers before it lets dlopen
// near the bytes: a module that could never leave the process is refused.
#include <cstdint>
#include <optional>
#include <string>
#include <span>

namespace qf {

// Why the shared object in `bytes` must not be loaded, or none when it may
// be. Refused: headers that do not fit the bytes or are not those of a
// 64-bit little-endian shared object, a dynamic section that asks for
// NODELETE (DF_1_NODELETE in DT_FLAGS_1), and a TLS segment (thread-local
// objects with destructors keep a module mapped after dlclose).
std::optional<std::string> elfRefusal(std::span<const std::uint8_t> bytes);

} // namespace qf

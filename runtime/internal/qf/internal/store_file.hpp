#pragma once
// Reading the file a local store is written to (its layout: qf/local_store.hpp),
// for the store itself and for fuzzing its reader.
#include "qf/value.hpp"

namespace qf::store_file {

// The members in a store file; throws std::runtime_error naming the damage.
Object read(const Bytes& file);
// CRC-32 (IEEE) as the header holds it for the payload.
std::uint32_t checksum(const std::uint8_t* p, std::size_t n);

} // namespace qf::store_file

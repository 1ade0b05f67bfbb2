#pragma once
// AMF3, the binary value format of local stores and of the games' byte
// records. Each encoded value carries its own string, object and traits
// reference tables; values written one after another are independent.
//
// Value kinds map as follows when writing: null → null, flag → false/true,
// a whole number in the 29-bit range → integer, any other number → double,
// text → string, list → array with an empty associative part, object →
// dynamic anonymous object, bytes → byte array. A list, object or bytes shared
// twice inside one value is written once and referenced after that.
//
// When reading: undefined and null → null; an array with associative members
// → object (dense elements under the keys "0", "1", ... first); any object,
// typed or not → object of its sealed then dynamic members; a date → its
// number of milliseconds; XML → its text. Externalizable objects, vectors
// and dictionaries are refused.
#include "qf/value.hpp"

#include <cstddef>
#include <stdexcept>

namespace qf::amf3 {

// Damaged or unsupported input; the message names the fault and its offset.
class DecodeError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// A value that has no AMF3 form (functions, opaque objects, cycles, sizes
// beyond the format's 29-bit limits).
class EncodeError : public std::invalid_argument {
public:
  using std::invalid_argument::invalid_argument;
};

// Nesting deeper than this is refused both ways, so a hostile buffer cannot
// exhaust the stack.
inline constexpr int MAX_DEPTH = 256;

Bytes encode(const Value& v);
// Appends the encoding of `v` to `out`.
void encode(const Value& v, Bytes& out);

// Reads one value starting at `offset` and moves `offset` past it.
Value decode(const Bytes& data, std::size_t& offset);
// Reads a buffer that holds exactly one value; trailing bytes are an error.
Value decode(const Bytes& data);

} // namespace qf::amf3

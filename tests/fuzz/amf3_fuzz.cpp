// AMF3 values, as stores and the platform's AMF3 interface read them; what
// reads back must write out and read back the same.
#include "qf/amf3.hpp"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qf::Bytes bytes(data, data + size);
  qf::Value value;
  try {
    value = qf::amf3::decode(bytes);
  } catch (const qf::amf3::DecodeError&) {
    return 0;
  }
  qf::Bytes written;
  try {
    written = qf::amf3::encode(value);
  } catch (const qf::amf3::EncodeError&) {
    return 0; // a form this writer has none for (an empty member name)
  }
  // Compared as text: NaN reads back as NaN but is not equal to itself.
  if (qf::amf3::decode(written).debugString() != value.debugString()) std::abort();
  return 0;
}

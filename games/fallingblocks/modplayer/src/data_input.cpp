/*
 * Reads big-endian values from a span of bytes. Multi-byte reads go through take, which checks the
 * length before moving the position, so a short input throws instead of reading past the end.
 */
#include "modplayer/data_input.hpp"

namespace fallingblocks::modplayer {

std::span<const uint8_t> DataInput::take(std::size_t count) {
    if (count > remaining())
        fail("needs " + std::to_string(count) + " bytes, " + std::to_string(remaining()) + " left");
    const auto bytes = data.subspan(position, count);
    position += count;
    return bytes;
}

void DataInput::fail(const std::string& what) const {
    throw ContainerError("music container: read at byte " + std::to_string(base + position) + " " + what);
}

int DataInput::readUShort() {
    const auto b = take(2);
    return (b[0] << 8) | b[1];
}

int DataInput::readInt() {
    const auto b = take(4);
    // Shifted as unsigned to keep a high top byte out of int's sign bit; FF FF FF FE ends up as
    // -2.
    return static_cast<int32_t>((static_cast<uint32_t>(b[0]) << 24) | (static_cast<uint32_t>(b[1]) << 16) |
                                (static_cast<uint32_t>(b[2]) << 8) | b[3]);
}

std::string DataInput::readUTF() {
    const auto bytes = take(static_cast<std::size_t>(readUShort()));
    return {bytes.begin(), bytes.end()};
}

DataInput DataInput::readRecord() {
    const int length = readInt();
    if (length < 0) fail("finds a record of negative length " + std::to_string(length));
    // Noted before take moves the position, so that errors inside the record report offsets in the
    // whole input.
    const std::size_t start = base + position;
    return DataInput(take(static_cast<std::size_t>(length)), start);
}

void DataInput::require_items(int64_t count, int64_t item_bytes, const char* what) const {
    if (count < 0) fail(std::string("finds a negative count of ") + what);
    if (count * item_bytes > static_cast<int64_t>(remaining()))
        fail("finds " + std::to_string(count) + " " + what + " where only " + std::to_string(remaining()) +
             " bytes are left");
}

}  // namespace fallingblocks::modplayer

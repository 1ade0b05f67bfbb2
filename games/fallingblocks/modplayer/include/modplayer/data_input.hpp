#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

namespace fallingblocks::modplayer {

// A music container that cannot be read: it does not inflate, is too large, or a length or
// count in it runs past its data.
class ContainerError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Big-endian reader over a byte buffer; every read is bounds-checked and a read past the end
// throws ContainerError naming the offset.
class DataInput {
public:
    explicit DataInput(std::span<const uint8_t> buffer, std::size_t base_offset = 0)
        : data(buffer), base(base_offset) {}

    bool readBoolean() { return readByte() == 1; }
    int readByte() { return static_cast<int8_t>(take(1)[0]); }
    int readUByte() { return take(1)[0]; }
    int readShort() { return static_cast<int16_t>(readUShort()); }
    int readUShort();
    int readInt();
    std::span<const uint8_t> readBytes(std::size_t count) { return take(count); }
    std::string readUTF();
    // An i32 byte count and that many bytes, as a reader of their own.
    DataInput readRecord();

    // Throws unless count items of at least item_bytes each can still follow.
    void require_items(int64_t count, int64_t item_bytes, const char* what) const;
    std::size_t remaining() const { return data.size() - position; }

private:
    std::span<const uint8_t> take(std::size_t count);
    [[noreturn]] void fail(const std::string& what) const;

    std::span<const uint8_t> data;
    std::size_t base;  // offset of data in the whole container, for messages
    std::size_t position = 0;
};

}  // namespace fallingblocks::modplayer

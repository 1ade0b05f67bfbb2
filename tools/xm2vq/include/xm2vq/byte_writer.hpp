/*
 * Appends fields to a growing byte vector, high byte first, and never goes back to patch one. A
 * nested record is therefore built in a writer of its own, then copied in behind its length. The
 * text and count writers throw when a size does not fit their prefix, while the plain integer
 * writers just keep the low bits.
 */
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace fallingblocks::songtools {

// Big-endian fields of the music container: integers, flags, texts and length-prefixed records.
class ByteWriter {
public:
    // Keeping only the low 8 bits is what u16 relies on: 0x1234 goes out as 0x12, then 0x34.
    void u8(int v) { bytes.push_back(static_cast<uint8_t>(v)); }
    void flag(bool v) { u8(v ? 1 : 0); }
    void u16(int v) {
        u8(v >> 8);
        u8(v);
    }
    void i32(int32_t v) {
        const auto u = static_cast<uint32_t>(v);
        for (int shift = 24; shift >= 0; shift -= 8) u8(static_cast<int>(u >> shift));
    }
    void text(const std::string& s) {
        if (s.size() > 0xFFFF) throw std::length_error("container text longer than 65535 bytes");
        u16(static_cast<int>(s.size()));
        raw(std::span(reinterpret_cast<const uint8_t*>(s.data()), s.size()));
    }
    void raw(std::span<const uint8_t> data) { bytes.insert(bytes.end(), data.begin(), data.end()); }
    void record(const ByteWriter& body) {
        i32(static_cast<int32_t>(body.bytes.size()));
        raw(body.bytes);
    }
    template <typename T>
    void count_u8(const std::vector<T>& list, const char* what) {
        if (list.size() > 255) throw std::length_error(std::string("a container holds at most 255 ") + what);
        u8(static_cast<int>(list.size()));
    }

    std::vector<uint8_t> bytes;
};

}  // namespace fallingblocks::songtools

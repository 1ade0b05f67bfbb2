/*
 * Turns a container in memory into bytes and compresses them. Samples come first, then
 * instruments, then songs, each list behind a one-byte count and each entry as a length-prefixed
 * record. Links between them go by name: an instrument lists its sample names and a song its
 * instrument names. Sample points and pattern cells must already be packed by the functions here,
 * since the record bodies copy those bytes unchanged.
 */
#include "xm2vq/container_writer.hpp"

#include "xm2vq/byte_writer.hpp"

#include <zlib.h>

#include <stdexcept>

namespace fallingblocks::songtools {
namespace {

void write_envelope(ByteWriter& out, const VqEnvelope& envelope) {
    // The count goes out as one byte, so a longer list would wrap it and shift the meaning of
    // every field behind it.
    if (envelope.points.size() > 255) throw std::length_error("an envelope holds at most 255 points");
    out.u8(static_cast<int>(envelope.points.size()));
    for (const auto& [tick, value] : envelope.points) {
        out.u16(tick);
        out.u16(value);
    }
    out.u8(envelope.sustain);
    out.u8(envelope.loop_start);
    out.u8(envelope.loop_end);
    out.flag(envelope.active);
    out.flag(envelope.sustain_on);
    out.flag(envelope.loop_on);
}

ByteWriter sample_body(const VqSample& sample) {
    ByteWriter out;
    out.text(sample.name);
    out.u8(sample.volume);
    out.flag(sample.panning_given);
    out.u8(sample.panning);
    out.i32(sample.transpose);
    out.u8(sample.bits);
    out.i32(sample.loop_start);
    out.i32(sample.loop_length);
    out.flag(sample.ping_pong);
    out.i32(sample.point_count);
    // No byte count precedes the points: they run to the end of the record, and point_count counts
    // points, not bytes.
    out.raw(sample.packed);
    return out;
}

ByteWriter instrument_body(const VqInstrument& instrument) {
    ByteWriter out;
    out.text(instrument.name);
    out.u16(static_cast<int>(instrument.sample_names.size()));
    // The record ends after the zero count, so key map, envelopes, vibrato and fade-out are
    // written only for an instrument with samples.
    if (instrument.sample_names.empty()) return out;
    out.raw(instrument.key_map);
    write_envelope(out, instrument.volume_envelope);
    write_envelope(out, instrument.panning_envelope);
    out.u8(instrument.vibrato_type);
    out.u8(instrument.vibrato_sweep);
    out.u8(instrument.vibrato_depth);
    out.u8(instrument.vibrato_rate);
    out.u16(instrument.fade_out);
    for (const std::string& name : instrument.sample_names) out.text(name);
    return out;
}

ByteWriter song_body(const VqSong& song) {
    ByteWriter out;
    out.flag(false);
    out.u16(song.restart_order);
    out.flag(song.linear_periods);
    out.u16(song.speed);
    out.u16(song.tempo);
    out.u8(song.channels);
    out.u16(static_cast<int>(song.orders.size()));
    out.raw(song.orders);
    out.u16(static_cast<int>(song.patterns.size()));
    for (const VqPattern& pattern : song.patterns) {
        out.u16(pattern.rows);
        out.i32(static_cast<int32_t>(pattern.packed.size()));
        out.raw(pattern.packed);
    }
    out.u16(static_cast<int>(song.instrument_names.size()));
    for (const std::string& name : song.instrument_names) out.text(name);
    out.i32(song.duration);
    return out;
}

}  // namespace

void set_points_16(VqSample& sample, std::span<const int16_t> points) {
    sample.bits = 16;
    sample.point_count = static_cast<int32_t>(points.size());
    sample.packed.clear();
    for (const int16_t p : points) {
        // High byte first, as in ByteWriter: -2 is stored as 0xFF, 0xFE.
        sample.packed.push_back(static_cast<uint8_t>(static_cast<uint16_t>(p) >> 8));
        sample.packed.push_back(static_cast<uint8_t>(p));
    }
}

void set_points_8(VqSample& sample, std::span<const int8_t> points) {
    sample.bits = 8;
    sample.point_count = static_cast<int32_t>(points.size());
    sample.packed.clear();
    int previous = 0;
    for (const int8_t p : points) {
        // The difference wraps at 8 bits and still decodes exactly: from 100 to -100 is -200,
        // stored as 56, and 100 + 56 = 156 is -100 again as a signed byte.
        sample.packed.push_back(static_cast<uint8_t>(p - previous));
        previous = p;
    }
}

std::vector<uint8_t> pack_cells(std::span<const Cell> cells) {
    std::vector<uint8_t> out;
    for (const Cell& cell : cells) {
        const uint8_t fields[5] = {cell.key, cell.instrument, cell.volume, cell.effect, cell.param};
        // Bit 7 marks a flags byte and bits 0 to 4 tell which fields follow. Key 49 with
        // instrument 1 becomes 0x83, 49, 1; an empty cell is the single byte 0x80.
        int flags = 0x80;
        int present = 0;
        for (int i = 0; i < 5; ++i) {
            if (fields[i] != 0) {
                flags |= 1 << i;
                ++present;
            }
        }
        // Five plain bytes need a key below 128 to be told from a flags byte.
        if (present == 5 && cell.key < 0x80) {
            out.insert(out.end(), fields, fields + 5);
            continue;
        }
        // A full cell with a key of 128 or more also ends up here and takes six bytes.
        out.push_back(static_cast<uint8_t>(flags));
        for (int i = 0; i < 5; ++i)
            if (fields[i] != 0) out.push_back(fields[i]);
    }
    return out;
}

std::vector<uint8_t> encode_container(const VqContainer& container) {
    ByteWriter out;
    out.count_u8(container.samples, "samples");
    for (const VqSample& sample : container.samples) out.record(sample_body(sample));
    out.count_u8(container.instruments, "instruments");
    for (const VqInstrument& instrument : container.instruments) out.record(instrument_body(instrument));
    out.count_u8(container.songs, "songs");
    for (const VqSong& song : container.songs) out.record(song_body(song));
    return out.bytes;
}

std::vector<uint8_t> deflate_bytes(std::span<const uint8_t> bytes) {
    // compressBound gives the worst case, so the buffer is large enough for any input; compress2
    // then replaces size with the length really used.
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::vector<uint8_t> out(size);
    if (compress2(out.data(), &size, bytes.data(), static_cast<uLong>(bytes.size()), Z_BEST_COMPRESSION) != Z_OK)
        throw std::runtime_error("zlib could not compress the container");
    out.resize(size);
    return out;
}

std::vector<uint8_t> write_container(const VqContainer& container) { return deflate_bytes(encode_container(container)); }

}  // namespace fallingblocks::songtools

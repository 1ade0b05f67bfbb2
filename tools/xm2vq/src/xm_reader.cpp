/*
 * Reads an XM file front to back into an XmModule: the main header, the patterns, then the
 * instruments, each with its sample headers followed by the sample data. All reads pass through
 * one cursor that throws when the bytes run out. Headers state their own size, so after the known
 * fields the code seeks to start plus size and skips whatever else they hold. Counts from the file
 * are compared with the bytes left before their loops begin.
 */
#include "xm2vq/xm_module.hpp"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

namespace fallingblocks::songtools {
namespace {

// The position never passes the end of the data, so the subtraction in remaining() cannot wrap.
// The bytes are not owned and must outlive the reader; the finished module keeps copies only.
class Reader {
public:
    explicit Reader(std::span<const uint8_t> bytes) : data(bytes) {}

    std::size_t position() const { return at; }
    std::size_t remaining() const { return data.size() - at; }
    // Headers only skip forward: a header that sends the reader back would
    // have it read the same bytes again, without end.
    void seek(std::size_t offset) {
        if (offset > data.size()) fail("jumps past the end");
        if (offset < at) fail("jumps back");
        at = offset;
    }
    // `count` things of at least `each` bytes must fit in what is left.
    void expect_room(std::size_t count, std::size_t each, const std::string& what) const {
        // Dividing avoids the overflow that count * each could have. With 100 bytes left and 40
        // for each thing, 2 fit and 3 throw.
        if (count > remaining() / each)
            throw std::runtime_error("XM file claims " + std::to_string(count) + " " + what + " with " +
                                     std::to_string(remaining()) + " bytes left at byte " + std::to_string(at));
    }
    int u8() { return take(1)[0]; }
    int i8() { return static_cast<int8_t>(u8()); }
    int u16() {
        const auto b = take(2);
        return b[0] | (b[1] << 8);
    }
    uint32_t u32() {
        const auto b = take(4);
        // The top byte is made unsigned before the shift, since 0x80 moved up by 24 bits does not
        // fit a signed int.
        return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24);
    }
    std::string text(std::size_t length) {
        const auto b = take(length);
        std::string s(b.begin(), b.end());
        // The field is always consumed at full length, but the text stops at the first zero byte
        // and then loses its trailing spaces.
        s.erase(std::find(s.begin(), s.end(), '\0'), s.end());
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s;
    }
    std::span<const uint8_t> take(std::size_t count) {
        // Compared with what is left rather than as at + count, which could wrap for a huge count.
        if (count > data.size() - at) fail("is cut short");
        const auto b = data.subspan(at, count);
        at += count;
        return b;
    }

private:
    [[noreturn]] void fail(const char* what) const {
        throw std::runtime_error("XM file " + std::string(what) + " at byte " + std::to_string(at));
    }
    std::span<const uint8_t> data;
    std::size_t at = 0;
};

constexpr int MAX_EMPTY_PATTERN_ROWS = 256;
// The least each header takes: what is read of it whatever its stated size.
constexpr std::size_t PATTERN_HEADER_BYTES = 9;
// Size 4, name 22, type 1 and sample count 2 make 29, which is all that an instrument without
// samples has read.
constexpr std::size_t INSTRUMENT_HEADER_BYTES = 29;
// Three 4-byte numbers, six single bytes and a 22-byte name.
constexpr std::size_t SAMPLE_HEADER_BYTES = 40;

XmPattern read_pattern(Reader& in, int channels) {
    const std::size_t start = in.position();
    const uint32_t header = in.u32();
    in.u8();  // packing type, always 0
    XmPattern pattern;
    pattern.rows = in.u16();
    const int size = in.u16();
    // The stated size counts from the start of the header, its own four bytes included. A header
    // of 9 bytes has been read completely here, and the seek does not move.
    in.seek(start + header);
    const auto packed = in.take(static_cast<std::size_t>(size));
    // Every cell packs to one byte at least; a pattern without packed data is
    // empty, and holds no more rows than XM allows.
    const std::size_t cells = static_cast<std::size_t>(pattern.rows) * static_cast<std::size_t>(channels);
    // Checked before the cells are allocated, so a small file cannot ask for a huge pattern. 64
    // rows of 4 channels need at least 256 packed bytes.
    if (size == 0 ? pattern.rows > MAX_EMPTY_PATTERN_ROWS : cells > packed.size())
        throw std::runtime_error("XM pattern of " + std::to_string(pattern.rows) + " rows by " +
                                 std::to_string(channels) + " channels in " + std::to_string(size) +
                                 " packed bytes at byte " + std::to_string(start));
    pattern.cells.resize(cells);
    std::size_t o = 0;
    // Past the end of the packed data this yields 0, so a last cell that is cut off gets zeros for
    // its other fields.
    const auto next = [&]() -> uint8_t { return o < packed.size() ? packed[o++] : 0; };
    for (Cell& cell : pattern.cells) {
        // Cells not reached keep their zero defaults, which also makes a pattern without packed
        // data empty.
        if (size == 0 || o >= packed.size()) break;
        // Without bit 7 the first byte is the key itself, so it is not consumed here and all five
        // fields follow. With it, the byte tells which follow: 0x83, 49, 1 is key 49, instrument
        // 1.
        int flags = 0x1F;
        if (packed[o] & 0x80) flags = packed[o++];
        uint8_t* fields[5] = {&cell.key, &cell.instrument, &cell.volume, &cell.effect, &cell.param};
        for (int i = 0; i < 5; ++i)
            if (flags & (1 << i)) *fields[i] = next();
    }
    return pattern;
}

XmEnvelope envelope_from(const uint16_t (&points)[24], int count, int sustain, int loop_start, int loop_end,
                         int type) {
    XmEnvelope envelope;
    // The file has room for 12 pairs of tick and value, but its count byte can claim up to 255,
    // which would read past the array.
    for (int i = 0; i < std::min(count, 12); ++i) envelope.points.emplace_back(points[2 * i], points[2 * i + 1]);
    envelope.sustain = sustain;
    envelope.loop_start = loop_start;
    envelope.loop_end = loop_end;
    envelope.on = (type & 1) != 0;
    envelope.sustain_on = (type & 2) != 0;
    envelope.loop_on = (type & 4) != 0;
    return envelope;
}

XmInstrument read_instrument(Reader& in) {
    const std::size_t start = in.position();
    const uint32_t size = in.u32();
    XmInstrument instrument;
    instrument.name = in.text(22);
    in.u8();  // type
    const int samples = in.u16();
    if (samples == 0) {
        // Skips the rest of the header, leaving the key map at zeros and the envelopes off.
        in.seek(start + size);
        return instrument;
    }
    const uint32_t sample_header = in.u32();
    in.expect_room(static_cast<std::size_t>(samples), SAMPLE_HEADER_BYTES, "samples");
    for (uint8_t& k : instrument.keymap) k = static_cast<uint8_t>(in.u8());
    uint16_t volume_points[24];
    uint16_t panning_points[24];
    for (uint16_t& v : volume_points) v = static_cast<uint16_t>(in.u16());
    for (uint16_t& v : panning_points) v = static_cast<uint16_t>(in.u16());
    const int volume_count = in.u8();
    const int panning_count = in.u8();
    const int vs = in.u8(), vls = in.u8(), vle = in.u8();
    const int ps = in.u8(), pls = in.u8(), ple = in.u8();
    const int volume_type = in.u8();
    const int panning_type = in.u8();
    instrument.volume_envelope = envelope_from(volume_points, volume_count, vs, vls, vle, volume_type);
    instrument.panning_envelope = envelope_from(panning_points, panning_count, ps, pls, ple, panning_type);
    instrument.vibrato_type = in.u8();
    instrument.vibrato_sweep = in.u8();
    instrument.vibrato_depth = in.u8();
    instrument.vibrato_rate = in.u8();
    instrument.fadeout = in.u16();
    // The sample headers begin where the instrument's stated size ends, not where the last known
    // field did.
    in.seek(start + size);

    // The data of all samples comes after the last sample header, so the lengths, in bytes, are
    // kept for the second loop.
    std::vector<uint32_t> lengths;
    std::vector<int> types;
    for (int s = 0; s < samples; ++s) {
        const std::size_t header_start = in.position();
        XmSample sample;
        lengths.push_back(in.u32());
        const uint32_t loop_start = in.u32();
        const uint32_t loop_length = in.u32();
        sample.volume = in.u8();
        sample.finetune = in.i8();
        const int type = in.u8();
        types.push_back(type);
        sample.panning = in.u8();
        sample.relative_note = in.i8();
        in.u8();  // reserved
        sample.name = in.text(22);
        sample.sixteen_bit = (type & 0x10) != 0;
        // Loop fields in the file are in bytes, while XmSample counts points: in a 16-bit sample a
        // loop start of 1000 is point 500.
        const uint32_t unit = sample.sixteen_bit ? 2 : 1;
        // The two low bits can also be 3, which has no XmLoop value and is taken as ping_pong.
        sample.loop = static_cast<XmLoop>(std::min(type & 3, 2));
        sample.loop_start = static_cast<int>(loop_start / unit);
        sample.loop_length = sample.loop == XmLoop::none ? 0 : static_cast<int>(loop_length / unit);
        instrument.samples.push_back(std::move(sample));
        in.seek(header_start + sample_header);
    }
    for (int s = 0; s < samples; ++s) {
        XmSample& sample = instrument.samples[static_cast<std::size_t>(s)];
        const auto bytes = in.take(lengths[static_cast<std::size_t>(s)]);
        int previous = 0;
        if (sample.sixteen_bit) {
            for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
                // Points are stored as differences, low byte first, and the sum must wrap at 16
                // bits: 32767 plus 1 gives -32768. An odd last byte is ignored.
                previous = static_cast<int16_t>(previous + (bytes[i] | (bytes[i + 1] << 8)));
                sample.points.push_back(static_cast<int16_t>(previous));
            }
        } else {
            for (const uint8_t b : bytes) {
                // The sum wraps at 8 bits, so the unsigned byte also serves as a negative step: 5
                // + 0xFF = 260 becomes 4.
                previous = static_cast<int8_t>(previous + b);
                sample.points.push_back(static_cast<int16_t>(previous * 256));
            }
        }
    }
    return instrument;
}

}  // namespace

XmModule read_xm(std::span<const uint8_t> bytes) {
    Reader in(bytes);
    if (std::memcmp(in.take(17).data(), "Extended Module: ", 17) != 0)
        throw std::runtime_error("not an XM file (no \"Extended Module: \" at its start)");
    XmModule module;
    module.name = in.text(20);
    in.take(1 + 20 + 2);  // 0x1A, tracker name, version
    const std::size_t header_start = in.position();
    const uint32_t header_size = in.u32();
    const int length = in.u16();
    module.restart = in.u16();
    module.channels = in.u16();
    const int patterns = in.u16();
    const int instruments = in.u16();
    module.linear_periods = (in.u16() & 1) != 0;
    module.speed = in.u16();
    module.tempo = in.u16();
    const auto orders = in.take(256);
    // The order table always takes 256 bytes in the file, and only the first length entries are
    // kept.
    module.orders.assign(orders.begin(), orders.begin() + std::min(length, 256));
    in.seek(header_start + header_size);
    // Zero is refused because add_xm_song divides by the channel count, and 255 is the most that
    // the container's one-byte field holds.
    if (module.channels < 1 || module.channels > 255) throw std::runtime_error("XM file with " + std::to_string(module.channels) + " channels");
    in.expect_room(static_cast<std::size_t>(patterns), PATTERN_HEADER_BYTES, "patterns");
    for (int p = 0; p < patterns; ++p) module.patterns.push_back(read_pattern(in, module.channels));
    in.expect_room(static_cast<std::size_t>(instruments), INSTRUMENT_HEADER_BYTES, "instruments");
    for (int i = 0; i < instruments; ++i) module.instruments.push_back(read_instrument(in));
    return module;
}

}  // namespace fallingblocks::songtools

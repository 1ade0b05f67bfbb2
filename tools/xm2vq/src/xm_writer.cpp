/*
 * Serialises an XmModule into the bytes of an XM file, the opposite direction to read_xm. write_xm
 * emits the song header, then the patterns, then the instruments, and the helpers append to the
 * one Writer it passes along, so the order of the calls is the file layout. Too many orders or
 * envelope points, or a pattern that packs too large, throws std::length_error and no bytes are
 * returned.
 */
#include "xm2vq/xm_module.hpp"

#include <stdexcept>

namespace fallingblocks::songtools {
namespace {

constexpr int INSTRUMENT_HEADER_SIZE = 263;
constexpr int SAMPLE_HEADER_SIZE = 40;
constexpr int MAX_ENVELOPE_POINTS = 12;

class Writer {
public:
    void u8(int v) { bytes.push_back(static_cast<uint8_t>(v)); }
    // Low byte first whatever the host's byte order, so 0x0104 goes out as 04 01. Bits above the
    // sixteenth are dropped.
    void u16(int v) {
        u8(v);
        u8(v >> 8);
    }
    void u32(uint32_t v) {
        u16(static_cast<int>(v & 0xFFFF));
        u16(static_cast<int>(v >> 16));
    }
    // Fills a fixed-width field: longer text is cut, shorter text is padded with zeros, and text
    // of the full length gets no terminator.
    void text(const std::string& s, std::size_t length) {
        for (std::size_t i = 0; i < length; ++i) u8(i < s.size() ? s[i] : 0);
    }
    void zeros(std::size_t count) { bytes.insert(bytes.end(), count, 0); }
    std::vector<uint8_t> bytes;
};

void write_envelope_points(Writer& out, const XmEnvelope& envelope) {
    // Must come before the padding below, where 13 points would make the unsigned subtraction
    // wrap.
    if (envelope.points.size() > MAX_ENVELOPE_POINTS) throw std::length_error("an XM envelope holds at most 12 points");
    for (const auto& [tick, value] : envelope.points) {
        out.u16(tick);
        out.u16(value);
    }
    // The table keeps its 48 bytes however many points are used: two points take 8 bytes and leave
    // 40 zeros.
    out.zeros(4 * (MAX_ENVELOPE_POINTS - envelope.points.size()));
}

int envelope_type(const XmEnvelope& envelope) {
    return (envelope.on ? 1 : 0) | (envelope.sustain_on ? 2 : 0) | (envelope.loop_on ? 4 : 0);
}

void write_instrument(Writer& out, const XmInstrument& instrument) {
    const std::size_t start = out.bytes.size();
    // Without samples the header ends after the sample count: 4 + 22 + 1 + 2 = 29 bytes.
    out.u32(instrument.samples.empty() ? 29 : INSTRUMENT_HEADER_SIZE);
    out.text(instrument.name, 22);
    out.u8(0);
    out.u16(static_cast<int>(instrument.samples.size()));
    if (instrument.samples.empty()) return;
    out.u32(SAMPLE_HEADER_SIZE);
    for (const uint8_t k : instrument.keymap) out.u8(k);
    write_envelope_points(out, instrument.volume_envelope);
    write_envelope_points(out, instrument.panning_envelope);
    out.u8(static_cast<int>(instrument.volume_envelope.points.size()));
    out.u8(static_cast<int>(instrument.panning_envelope.points.size()));
    for (const XmEnvelope* e : {&instrument.volume_envelope, &instrument.panning_envelope}) {
        out.u8(e->sustain);
        out.u8(e->loop_start);
        out.u8(e->loop_end);
    }
    out.u8(envelope_type(instrument.volume_envelope));
    out.u8(envelope_type(instrument.panning_envelope));
    out.u8(instrument.vibrato_type);
    out.u8(instrument.vibrato_sweep);
    out.u8(instrument.vibrato_depth);
    out.u8(instrument.vibrato_rate);
    out.u16(instrument.fadeout);
    // Measured from start because the instrument can begin anywhere in the file. The fields above
    // must never outgrow 263 bytes, or this unsigned count wraps.
    out.zeros(start + INSTRUMENT_HEADER_SIZE - out.bytes.size());

    // Headers for the whole instrument precede its sample data. Lengths and loop bounds are in
    // bytes, so a loop starting at point 1 of a 16-bit sample is written as 2.
    for (const XmSample& sample : instrument.samples) {
        const uint32_t unit = sample.sixteen_bit ? 2 : 1;
        out.u32(static_cast<uint32_t>(sample.points.size()) * unit);
        out.u32(static_cast<uint32_t>(sample.loop_start) * unit);
        out.u32(static_cast<uint32_t>(sample.loop == XmLoop::none ? 0 : sample.loop_length) * unit);
        out.u8(sample.volume);
        out.u8(sample.finetune);
        // The numeric value of XmLoop goes straight into the file, so renumbering the enum changes
        // the output.
        out.u8(static_cast<int>(sample.loop) | (sample.sixteen_bit ? 0x10 : 0));
        out.u8(sample.panning);
        out.u8(sample.relative_note);
        out.u8(0);
        out.text(sample.name, 22);
    }
    // Stores differences, restarting from 0 for each sample. They wrap at the sample width: 8-bit
    // values 1, -2, 127 become 1, 0xFD, 0x81, and adding them up modulo 256 restores the values.
    for (const XmSample& sample : instrument.samples) {
        int previous = 0;
        for (const int16_t point : sample.points) {
            const int value = sample.sixteen_bit ? point : point >> 8;
            if (sample.sixteen_bit) out.u16(value - previous);
            else out.u8(value - previous);
            previous = value;
        }
    }
}

}  // namespace

std::vector<uint8_t> write_xm(const XmModule& module) {
    if (module.orders.size() > 256) throw std::length_error("an XM song holds at most 256 orders");
    Writer out;
    out.text("Extended Module: ", 17);
    out.text(module.name, 20);
    out.u8(0x1A);
    out.text("songcompose", 20);
    out.u16(0x0104);
    // The size counts itself: 4 bytes here, eight 16-bit fields and the 256-byte order table.
    out.u32(20 + 256);
    out.u16(static_cast<int>(module.orders.size()));
    out.u16(module.restart);
    out.u16(module.channels);
    out.u16(static_cast<int>(module.patterns.size()));
    out.u16(static_cast<int>(module.instruments.size()));
    out.u16(module.linear_periods ? 1 : 0);
    out.u16(module.speed);
    out.u16(module.tempo);
    for (std::size_t i = 0; i < 256; ++i) out.u8(i < module.orders.size() ? module.orders[i] : 0);
    for (const XmPattern& pattern : module.patterns) {
        const std::vector<uint8_t> packed = pack_cells(pattern.cells);
        // The size field has 16 bits, so a larger pattern would be written with a truncated
        // length.
        if (packed.size() > 0xFFFF) throw std::length_error("an XM pattern packs to at most 65535 bytes");
        out.u32(9);
        out.u8(0);
        out.u16(pattern.rows);
        out.u16(static_cast<int>(packed.size()));
        out.bytes.insert(out.bytes.end(), packed.begin(), packed.end());
    }
    for (const XmInstrument& instrument : module.instruments) write_instrument(out, instrument);
    return out.bytes;
}

}  // namespace fallingblocks::songtools

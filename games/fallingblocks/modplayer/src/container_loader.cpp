/*
 * Builds playable songs from the inflated bytes of a music container. The bytes hold three runs of
 * length-prefixed records, samples, then instruments, then songs, and a one-byte count precedes
 * each run. Samples and instruments are kept by name while loading because later records refer to
 * earlier ones by name, so the runs must be read in this order. Counts of points, orders, patterns
 * and names are checked against the bytes left before storage is set up for them, and a failed
 * check ends the load with a ContainerError.
 */
#include "modplayer/container.hpp"
#include "modplayer/data_input.hpp"
#include "modplayer/fixed_point.hpp"
#include "modplayer/util.hpp"

#include <algorithm>
#include <map>
#include <string>

namespace fallingblocks::modplayer {
namespace {

constexpr int ENVELOPE_MAX_VALUE = 64;
// Two bytes of row count and four of data length, the size of a pattern whose data is empty.
constexpr int PATTERN_BLOCK_MIN_BYTES = 6;
// A text starts with its two-byte length, so even an empty name takes this much.
constexpr int TEXT_MIN_BYTES = 2;

// Points of one sample from its packed bytes (see the container format: 16-bit values, 8-bit
// differences, or 4-, 2- and 1-bit values raised by a running sum).
std::vector<int16_t> decode_points(DataInput& in, int bits, int count, int64_t& points_budget) {
    if (count < 0) throw ContainerError("music container: sample with negative point count " + std::to_string(count));
    int per_byte = 0;
    switch (bits) {
        case 16: in.require_items(count, 2, "16-bit points"); break;
        case 8: per_byte = 1; break;
        case 4: per_byte = 2; break;
        case 2: per_byte = 4; break;
        case 1: per_byte = 8; break;
        // An unknown width yields no points and leaves the point bytes unread. The next record
        // still starts in the right place, since the outer reader has already stepped over this
        // whole body.
        default: return {};
    }
    // Rounded up to whole bytes, and the spare slots of the last byte are decoded as points too.
    // Five 4-bit points take (5 + 2 - 1) / 2 = 3 bytes and give 6 points, so the result can be
    // longer than count.
    const int64_t bytes = bits == 16 ? 2 * int64_t{count} : (int64_t{count} + per_byte - 1) / per_byte;
    const int64_t points = bits == 16 ? count : bytes * per_byte;
    if (bits != 16) in.require_items(bytes, 1, "packed point bytes");
    // Charged with the rounded number and before the reserve below, because packed data expands:
    // one byte of 1-bit points becomes eight 16-bit values.
    points_budget -= points;
    if (points_budget < 0)
        throw ContainerError("music container: samples hold more than " + std::to_string(MAX_SAMPLE_POINTS) + " points");

    std::vector<int16_t> out;
    out.reserve(static_cast<std::size_t>(points));
    const auto packed = in.readBytes(static_cast<std::size_t>(bytes));
    int sum = 0;
    if (bits == 16) {
        for (std::size_t i = 0; i < packed.size(); i += 2)
            out.push_back(static_cast<int16_t>(Util::toShort((packed[i] << 8) | packed[i + 1])));
        return out;
    }
    for (const uint8_t byte : packed) {
        switch (bits) {
            case 8:
                // The unsigned byte acts as a signed difference because only the low 8 bits of the
                // sum are used: 10 then 250 gives 10 and 260, kept as 4, so 250 counts as -6.
                sum += byte;
                out.push_back(static_cast<int16_t>(Util::toShort((sum & 255) * 256)));
                break;
            case 4:
                for (int shift = 4; shift >= 0; shift -= 4)
                    out.push_back(static_cast<int16_t>(Util::toShort(((byte >> shift) & 15) * 4096)));
                break;
            default:
                // Highest bits first. With 2 bits, byte 0x1B splits into 0, 1, 2, 3 with sums 0,
                // 1, 3, 6, so the values before toShort are 0, 16385, 32771 and 49158.
                for (int shift = 8 - bits; shift >= 0; shift -= bits) {
                    const int v = (byte >> shift) & ((1 << bits) - 1);
                    sum += v;
                    out.push_back(static_cast<int16_t>(Util::toShort(v * (65536 >> bits) + (sum & 255))));
                }
                break;
        }
    }
    return out;
}

// Points go in by ascending index because set_point resets the points after the one it sets. With
// a count of 0 the envelope still has the single zero point that set_num_points leaves. The active
// flag is returned by reference as it belongs to the instrument.
Envelope read_envelope(DataInput& in, bool& active) {
    Envelope envelope;
    const int points = in.readUByte();
    envelope.set_num_points(points);
    for (int i = 0; i < points; ++i) {
        const int tick = in.readUShort();
        const int value = in.readUShort();
        // Values beyond full scale would only overflow the amplitude and pan products.
        envelope.set_point(i, tick, std::min(value, ENVELOPE_MAX_VALUE), false);
    }
    // Sustain and loop indexes are turned into ticks when they are set, so the points must already
    // be in place.
    envelope.set_sustain_point(in.readUByte());
    // Both bytes are read into locals first, since C++ does not fix the order in which call
    // arguments are evaluated.
    const int loop_start = in.readUByte();
    const int loop_end = in.readUByte();
    envelope.set_loop_points(loop_start, loop_end);
    active = in.readBoolean();
    envelope.sustain = in.readBoolean();
    envelope.looped = in.readBoolean();
    return envelope;
}

// Holds the state of one load: the name maps that link records together and the point allowance
// the samples share.
class ContainerLoader {
public:
    Container read(std::span<const uint8_t> inflated) {
        DataInput in(inflated);
        for (int n = in.readUByte(); n > 0; --n) {
            // The body has a reader of its own, so unread bytes at its end are skipped and a read
            // past its end throws instead of running into the next record.
            DataInput body = in.readRecord();
            convertSample(body);
        }
        for (int n = in.readUByte(); n > 0; --n) {
            DataInput body = in.readRecord();
            convertInstrument(body);
        }
        Container container;
        for (int n = in.readUByte(); n > 0; --n) {
            DataInput body = in.readRecord();
            convertVQ(body, container);
        }
        return container;
    }

private:
    void convertSample(DataInput& in) {
        auto sample = std::make_shared<Sample>();
        sample->name = in.readUTF();
        sample->volume = in.readUByte();
        sample->set_panning = in.readBoolean();
        sample->panning = in.readUByte();
        sample->transpose = in.readInt();
        const int bits = in.readByte();
        const int loop_start = in.readInt();
        const int loop_length = in.readInt();
        const bool ping_pong = in.readBoolean();
        const int count = in.readInt();
        const std::vector<int16_t> points = decode_points(in, bits, count, points_budget);
        sample->set_sample_data(points, loop_start, loop_length, ping_pong);
        // The move happens inside the assignment, after the name has served as the key. A repeated
        // name replaces the earlier sample.
        samples[sample->name] = std::move(sample);
    }

    void convertInstrument(DataInput& in) {
        auto instrument = std::make_shared<Instrument>();
        instrument->name = in.readUTF();
        const int count = in.readUShort();
        // With a count of 0 nothing more is read, and the instrument keeps the one empty sample
        // its constructor gave it.
        if (count > 0) {
            in.require_items(count, TEXT_MIN_BYTES, "sample names");
            instrument->set_num_samples(count);
            for (int key = 1; key <= Instrument::NUM_KEYS; ++key) instrument->set_key_to_sample(key, in.readUByte());
            instrument->set_volume_envelope(read_envelope(in, instrument->volume_envelope_active));
            instrument->set_panning_envelope(read_envelope(in, instrument->panning_envelope_active));
            instrument->vibrato_type = in.readUByte();
            instrument->vibrato_sweep = in.readUByte();
            instrument->vibrato_depth = in.readUByte();
            instrument->vibrato_rate = in.readUByte();
            instrument->volume_fade_out = in.readUShort();
            for (int k = 0; k < count; ++k) {
                const auto found = samples.find(in.readUTF());
                // An unknown name leaves the slot as it is; get_sample then falls back to slot 0.
                if (found != samples.end()) instrument->set_sample(k, found->second);
            }
        }
        instruments[instrument->name] = std::move(instrument);
    }

    // A song record: the song, then its length in frames from the same body.
    void convertVQ(DataInput& in, Container& container) {
        // The two lists grow together, so a song and its duration share an index.
        container.songs.push_back(load(in));
        container.durations.push_back(in.readInt());
    }

    std::unique_ptr<Module> load(DataInput& in) {
        auto song = std::make_unique<Module>();
        // Read only to move past the flag; the fields after it depend on the position.
        in.readBoolean();
        song->restart_sequence_index = in.readShort();
        song->linear_periods = in.readBoolean();
        song->global_volume = 64;
        song->channel_gain = FP_ONE;
        song->default_speed = in.readShort();
        song->default_tempo = in.readShort();

        const int channels = in.readUByte();
        song->set_num_channels(channels);
        for (int c = 0; c < channels; ++c) song->set_initial_panning(c, 128);

        // A negative count is treated as 0 here and for patterns and instruments, so it does not
        // reach require_items, which would throw.
        const int orders = std::max(in.readShort(), 0);
        in.require_items(orders, 1, "orders");
        song->set_sequence_length(orders);
        for (int o = 0; o < orders; ++o) song->set_sequence(o, in.readUByte());

        const int patterns = std::max(in.readShort(), 0);
        in.require_items(patterns, PATTERN_BLOCK_MIN_BYTES, "patterns");
        song->set_num_patterns(patterns);
        for (int p = 0; p < patterns; ++p) song->set_pattern(p, read_pattern(in));

        const int count = std::max(in.readShort(), 0);
        in.require_items(count, TEXT_MIN_BYTES, "instrument names");
        song->set_num_instruments(count);
        // Instruments are numbered from 1, and a name with no match leaves its number unassigned
        // here.
        for (int k = 1; k <= count; ++k) {
            const auto found = instruments.find(in.readUTF());
            if (found != instruments.end()) song->set_instrument(k, found->second);
        }
        return song;
    }

    Pattern read_pattern(DataInput& in) {
        Pattern pattern;
        pattern.num_rows = in.readShort();
        const int bytes = in.readInt();
        // Also rejects a negative length, which would turn into a huge size in the cast below.
        in.require_items(bytes, 1, "pattern bytes");
        const auto packed = in.readBytes(static_cast<std::size_t>(bytes));
        pattern.set_pattern_data({packed.begin(), packed.end()});
        return pattern;
    }

    // Shared ownership lets instruments keep their samples after the loader and its maps are gone.
    std::map<std::string, std::shared_ptr<const Sample>> samples;
    std::map<std::string, std::shared_ptr<const Instrument>> instruments;
    // One allowance for the whole container, so many small samples cannot add up past the limit.
    int64_t points_budget = MAX_SAMPLE_POINTS;
};

}  // namespace

Container unpack(std::span<const uint8_t> bytes) {
    // Kept in a named vector because the loader only views these bytes through spans while it
    // reads.
    const std::vector<uint8_t> inflated = inflate_container(bytes);
    return read_inflated(inflated);
}

Container read_inflated(std::span<const uint8_t> inflated) { return ContainerLoader().read(inflated); }

}  // namespace fallingblocks::modplayer

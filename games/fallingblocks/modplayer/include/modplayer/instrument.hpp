/*
 * Settings that a channel reads while it plays a note. Nothing here advances with time: envelope
 * ticks, fade level and vibrato phase are kept in the channel, so one instrument can serve several
 * notes at once.
 */
#pragma once

#include "modplayer/envelope.hpp"
#include "modplayer/sample.hpp"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace fallingblocks::modplayer {

// Maps 96 keys to samples and carries the envelopes, auto-vibrato and fade-out of its notes.
// Every lookup falls back to sample 0, which always exists.
class Instrument {
public:
    static constexpr int NUM_KEYS = 96;

    std::string name;
    int vibrato_type = 0;
    // Ticks after a note's trigger over which the vibrato depth grows from 0 to its full value.
    int vibrato_sweep = 0;
    int vibrato_depth = 0;
    int vibrato_rate = 0;
    bool volume_envelope_active = false;
    bool panning_envelope_active = false;
    // Taken off a level of 32768 on each envelope update after key-off, while the volume envelope
    // is active: 1024 fades out in 32 updates.
    int volume_fade_out = 0;

    Instrument();

    const Envelope& get_volume_envelope() const { return volume_envelope; }
    void set_volume_envelope(const Envelope& envelope) { volume_envelope = envelope; }
    const Envelope& get_panning_envelope() const { return panning_envelope; }
    void set_panning_envelope(const Envelope& envelope) { panning_envelope = envelope; }

    void set_key_to_sample(int key, int index);
    const Sample& get_sample_from_key(int key) const;

    int get_num_samples() const { return static_cast<int>(samples.size()); }
    void set_num_samples(int n);
    const Sample& get_sample(int i) const;
    void set_sample(int i, std::shared_ptr<const Sample> sample);

private:
    Envelope volume_envelope;
    Envelope panning_envelope;
    std::array<int, NUM_KEYS> key_to_sample{};
    std::vector<std::shared_ptr<const Sample>> samples;
};

}  // namespace fallingblocks::modplayer

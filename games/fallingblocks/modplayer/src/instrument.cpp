/*
 * Maps keys to samples that may be shared with other instruments. Slot 0 is kept filled at all
 * times, so a lookup with a bad key, index or empty slot still returns a sample.
 */
#include "modplayer/instrument.hpp"

#include <algorithm>
#include <utility>

namespace fallingblocks::modplayer {

Instrument::Instrument() { set_num_samples(1); }

void Instrument::set_key_to_sample(int key, int index) {
    if (key >= 1 && key <= NUM_KEYS) key_to_sample[static_cast<std::size_t>(key - 1)] = index;
}

const Sample& Instrument::get_sample_from_key(int key) const {
    if (key < 1 || key > NUM_KEYS) return get_sample(0);
    return get_sample(key_to_sample[static_cast<std::size_t>(key - 1)]);
}

// Drops the samples already set, so it must come before set_sample, which ignores indexes beyond
// the size.
void Instrument::set_num_samples(int n) {
    samples.assign(static_cast<std::size_t>(std::max(n, 1)), nullptr);
    samples[0] = std::make_shared<Sample>();
}

const Sample& Instrument::get_sample(int i) const {
    if (i < 0 || i >= get_num_samples() || !samples[static_cast<std::size_t>(i)]) return *samples[0];
    return *samples[static_cast<std::size_t>(i)];
}

void Instrument::set_sample(int i, std::shared_ptr<const Sample> sample) {
    if (i >= 0 && i < get_num_samples()) samples[static_cast<std::size_t>(i)] = std::move(sample);
    // Storing null in slot 0 would break the fallback in get_sample, so an empty sample takes its
    // place.
    if (!samples[0]) samples[0] = std::make_shared<Sample>();
}

}  // namespace fallingblocks::modplayer

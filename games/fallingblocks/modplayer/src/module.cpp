/*
 * Keeps a song's play order, patterns, instruments and starting pannings, and answers every lookup
 * with something usable. Setting a table's size wipes it, so sizes come first and entries second;
 * an entry outside the table is dropped. A bad order, pattern or instrument number leads to a
 * shared default object instead of an error, which lets playback go on with damaged song data.
 */
#include "modplayer/module.hpp"

#include <algorithm>
#include <utility>

namespace fallingblocks::modplayer {
namespace {

template <typename T>
bool in_range(const std::vector<T>& list, int i) {
    // The size is cast to int so that a negative i is not turned into a huge unsigned value.
    return i >= 0 && i < static_cast<int>(list.size());
}

}  // namespace

void Module::set_num_channels(int n) { initial_panning.assign(static_cast<std::size_t>(std::max(n, 1)), 0); }

int Module::get_initial_panning(int channel) const {
    return in_range(initial_panning, channel) ? initial_panning[static_cast<std::size_t>(channel)] : 128;
}

void Module::set_initial_panning(int channel, int value) {
    if (in_range(initial_panning, channel)) initial_panning[static_cast<std::size_t>(channel)] = value;
}

void Module::set_sequence_length(int n) { sequence.assign(static_cast<std::size_t>(std::max(n, 0)), 0); }

void Module::set_sequence(int order, int pattern) {
    if (in_range(sequence, order)) sequence[static_cast<std::size_t>(order)] = pattern;
}

void Module::set_num_patterns(int n) {
    // Cleared first so that resize builds only empty slots; unique_ptr cannot be copied, which
    // rules out assign as used for the other tables.
    patterns.clear();
    patterns.resize(static_cast<std::size_t>(std::max(n, 0)));
}

Pattern& Module::get_pattern(int p) {
    if (!in_range(patterns, p) || !patterns[static_cast<std::size_t>(p)]) return default_pattern;
    return *patterns[static_cast<std::size_t>(p)];
}

void Module::set_pattern(int p, Pattern pattern) {
    if (in_range(patterns, p)) patterns[static_cast<std::size_t>(p)] = std::make_unique<Pattern>(std::move(pattern));
}

// Two lookups, each with its own fallback: the order gives a pattern number, which get_pattern
// checks again.
Pattern& Module::get_pattern_from_sequence(int order) {
    if (!in_range(sequence, order)) return default_pattern;
    return get_pattern(sequence[static_cast<std::size_t>(order)]);
}

void Module::set_num_instruments(int n) {
    instruments.assign(static_cast<std::size_t>(std::max(n, 0)), nullptr);
}

const Instrument& Module::get_instrument(int k) const {
    // Instrument numbers start at 1, so number 1 is slot 0, and number 0 gives the default.
    if (k < 1 || k > get_num_instruments() || !instruments[static_cast<std::size_t>(k - 1)])
        return default_instrument;
    return *instruments[static_cast<std::size_t>(k - 1)];
}

void Module::set_instrument(int k, std::shared_ptr<const Instrument> instrument) {
    if (k >= 1 && k <= get_num_instruments()) instruments[static_cast<std::size_t>(k - 1)] = std::move(instrument);
}

}  // namespace fallingblocks::modplayer

#pragma once

#include "modplayer/instrument.hpp"
#include "modplayer/pattern.hpp"

#include <memory>
#include <vector>

namespace fallingblocks::modplayer {

// One song: channels, the order list, patterns and instruments. Every accessor is total: an
// index out of range or an empty slot gives the empty default pattern or the silent default
// instrument.
class Module {
public:
    bool linear_periods = false;
    int global_volume = 0;
    int channel_gain = 0;  // 15-bit fixed point
    int default_speed = 0;
    int default_tempo = 0;
    int restart_sequence_index = 0;

    int get_num_channels() const { return static_cast<int>(initial_panning.size()); }
    void set_num_channels(int n);
    int get_initial_panning(int channel) const;
    void set_initial_panning(int channel, int value);

    int get_sequence_length() const { return static_cast<int>(sequence.size()); }
    void set_sequence_length(int n);
    void set_sequence(int order, int pattern);

    int get_num_patterns() const { return static_cast<int>(patterns.size()); }
    void set_num_patterns(int n);
    Pattern& get_pattern(int p);
    void set_pattern(int p, Pattern pattern);
    Pattern& get_pattern_from_sequence(int order);

    int get_num_instruments() const { return static_cast<int>(instruments.size()); }
    void set_num_instruments(int n);
    // Instruments are numbered from 1.
    const Instrument& get_instrument(int k) const;
    void set_instrument(int k, std::shared_ptr<const Instrument> instrument);

private:
    std::vector<int> initial_panning{0};
    std::vector<int> sequence{0};
    std::vector<std::unique_ptr<Pattern>> patterns;
    std::vector<std::shared_ptr<const Instrument>> instruments;
    Pattern default_pattern;
    Instrument default_instrument;
};

}  // namespace fallingblocks::modplayer

#pragma once

#include <vector>

namespace fallingblocks::modplayer {

// A volume or panning curve over sequencer ticks: points with strictly rising ticks from 0,
// an optional sustain point and an optional loop.
class Envelope {
public:
    bool sustain = false;
    bool looped = false;
    int sustain_tick = 0;
    int loop_start_tick = 0;
    int loop_end_tick = 0;

    void set_num_points(int n);
    void set_point(int i, int tick, int value, bool relative);
    void set_sustain_point(int i);
    void set_loop_points(int start, int end);

    int next_tick(int tick, bool key_on) const;
    int calculate_ampl(int tick) const;

    int get_num_points() const { return static_cast<int>(ticks.size()); }
    int get_point_tick(int i) const { return ticks[static_cast<std::size_t>(i)]; }

private:
    std::vector<int> ticks{0};
    std::vector<int> ampls{0};
};

}  // namespace fallingblocks::modplayer

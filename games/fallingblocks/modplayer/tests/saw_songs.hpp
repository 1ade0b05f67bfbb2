#pragma once

#include <xm2vq/container_writer.hpp>

#include <cstdint>
#include <vector>

namespace fallingblocks::modplayer::testing {

// A container whose one instrument, "saw", is a looped saw wave: notes on it
// sound different from request to request. The test adds its songs.
inline songtools::VqContainer saw_container() {
    songtools::VqContainer c;
    songtools::VqSample saw;
    saw.name = "saw";
    std::vector<int16_t> points;
    for (int i = 0; i < 64; ++i) points.push_back(static_cast<int16_t>(i * 800 - 25600));
    songtools::set_points_16(saw, points);
    saw.loop_length = 64;
    c.samples.push_back(saw);
    songtools::VqInstrument ins;
    ins.name = "saw";
    ins.sample_names = {"saw"};
    c.instruments.push_back(ins);
    return c;
}

// An empty song played on the saw.
inline songtools::VqSong song_on_saw() {
    songtools::VqSong song;
    song.instrument_names = {"saw"};
    return song;
}

}  // namespace fallingblocks::modplayer::testing

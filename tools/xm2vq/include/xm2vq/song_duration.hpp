#pragma once

#include "xm2vq/container_writer.hpp"

#include <modplayer/module.hpp>

namespace fallingblocks::songtools {

// Frames at 44100 Hz from the song's start at order 0 until it first wraps or jumps back,
// played by this player; songs that never do are cut at one hour.
int measure_duration(modplayer::Module& song);

// Sets the duration of every song of the container by playing it.
void fill_durations(VqContainer& container);

}  // namespace fallingblocks::songtools

#pragma once

#include <xm2vq/xm_module.hpp>

#include <cstdint>
#include <vector>

namespace fallingblocks::modplayer::testing {

// A short song that walks through speed, tempo, row delay, pattern loop, break and jump, with
// notes under vibrato, portamento, volume slides and arpeggio. Its samples are integer
// waveforms, so its render does not depend on any floating-point library.
songtools::XmModule timing_song();

// One channel of held triangle notes, each 16 rows at speed 6 and tempo 125 (15876 frames a
// note); the keys, and the relative note and finetune of the sample, are given.
songtools::XmModule pitch_song(bool linear_periods, const std::vector<int>& keys, int relative_note, int finetune);

inline constexpr int PITCH_NOTE_FRAMES = 16 * 6 * 882;

// The XM song as a one-song container, the way the game's songs are converted.
std::vector<uint8_t> container_of(const songtools::XmModule& song);

}  // namespace fallingblocks::modplayer::testing

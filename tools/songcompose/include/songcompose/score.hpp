#pragma once

#include <xm2vq/xm_module.hpp>

#include <string_view>

namespace fallingblocks::songtools {

// Builds an XM song from a text score. Throws std::runtime_error naming the line at fault.
//
//   name Menu                 the song's name
//   tempo 120 / speed 6       the starting tempo and ticks per row
//   channels 6 / rows 64      channel count and the default rows of a pattern
//   amiga                     the period scale instead of the linear one
//   instrument NAME WAVE [volume=0..64] [pan=0..255] [env=T:V,T:V,...] [sustain=POINT]
//              [loop=FROM,TO] [fadeout=N] [vibrato=SWEEP,DEPTH,RATE] [tune=SEMITONES]
//   pattern NAME [ROWS]       starts a pattern; its lines are "CHANNEL INSTRUMENT TOKENS..."
//                             and a channel named again continues where it stopped
//   order NAME NAME ...       the order list
//
// A "#" that starts a word begins a comment. Tokens, one row each: a note (C5, F#3, Bb2; "x" is C-4), "." for nothing, "^" for key-off,
// each optionally followed by @INSTRUMENT, vNN (volume 0..64) and !EPP (XM effect letter or
// digit and two hex digits). TOKEN*N holds it for N rows; [ TOKENS ]*N repeats a group.
XmModule compose(std::string_view score);

}  // namespace fallingblocks::songtools

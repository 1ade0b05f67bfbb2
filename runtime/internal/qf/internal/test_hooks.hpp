#pragma once
// Resets and probes of runtime state for tests (the runtime's, the host's
// and the games'); never for games themselves.
#include <vector>

namespace qf::test_hooks {

// The application folder, storage and documents back to their defaults.
void resetFiles();
// Forgets every local store without writing it.
void resetLocalStores();
// Collects every mixed frame from now on (interleaved stereo), cleared on
// each switch-on.
void captureMixedSound(bool on);
const std::vector<float>& capturedSound();
// How many times text fields have been laid out since the program started.
unsigned long textLayouts();
// How many pictures the raster cache of vector drawings has made since the program started.
unsigned long rasterPictures();
// How many times the raster cache has drawn a vector drawing into a picture.
unsigned long rasterDrawings();
// How many times SVG art has been drawn by librsvg since the program started.
unsigned long svgDrawings();
// How many SVG documents librsvg has read since the program started.
unsigned long svgReads();

} // namespace qf::test_hooks

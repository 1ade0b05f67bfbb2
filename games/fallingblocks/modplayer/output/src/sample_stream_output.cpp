/*
 * Connects a stream that pulls its sound to the player that renders it: each request renders one
 * block into a reused buffer and copies it out.
 */
#include "modplayer/sample_stream_output.hpp"

#include <utility>

namespace fallingblocks::modplayer {

SampleStreamOutput::SampleStreamOutput(std::function<bool()> is_suspended) : suspended(std::move(is_suspended)) {
    frames.reserve(2 * VQPlayer::maxFrames);
}

SampleStreamOutput::~SampleStreamOutput() { stop(); }

void SampleStreamOutput::start() {
    // Ends a running stream first, so that two never draw from one player.
    stop();
    playback = qf::SampleStream([this](qf::SampleBlock& block) { fill(block); }).play();
}

void SampleStreamOutput::stop() {
    if (playback) playback->stop();
    playback.reset();
}

void SampleStreamOutput::fill(qf::SampleBlock& block) {
    if (!player) return;
    frames.clear();
    const int count = player->processSound(frames, suspended());
    // The count is in frames, of two floats each.
    block.write(frames.data(), static_cast<std::size_t>(count));
}

}  // namespace fallingblocks::modplayer

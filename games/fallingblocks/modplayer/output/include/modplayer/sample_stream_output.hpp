#pragma once

#include "modplayer/vq_player.hpp"

#include "qf/sound.hpp"

#include <functional>
#include <memory>
#include <vector>

namespace fallingblocks::modplayer {

// The player's output on the runtime's sample-data stream: while it runs, each request of the
// stream is one VQPlayer::processSound, and the stream never ends by itself (a suspended request
// is a short block of silence, after which the stream asks again).
class SampleStreamOutput final : public OutputStream {
public:
    // `suspended` is read once per request.
    explicit SampleStreamOutput(std::function<bool()> suspended = [] { return false; });
    ~SampleStreamOutput() override;
    SampleStreamOutput(const SampleStreamOutput&) = delete;
    SampleStreamOutput& operator=(const SampleStreamOutput&) = delete;

    // The player whose requests this output answers; set before the music starts.
    void connect(VQPlayer& player) { this->player = &player; }
    void start() override;
    void stop() override;
    // The playback of the stream, while the music runs.
    const std::shared_ptr<qf::SoundChannel>& channel() const { return playback; }

private:
    void fill(qf::SampleBlock& block);

    std::function<bool()> suspended;
    VQPlayer* player = nullptr;
    std::shared_ptr<qf::SoundChannel> playback;
    std::vector<float> frames;
};

}  // namespace fallingblocks::modplayer

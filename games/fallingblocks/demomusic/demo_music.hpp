#pragma once
// The runtime demo's music: the menu song, played by the game's music player on the runtime's
// sample-data stream.
#include <modplayer/sample_stream_output.hpp>
#include <modplayer/vq_player.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace fallingblocks::demo_music {

class DemoMusic {
public:
  // Starts the menu song from the application folder's music container; null, with a log line,
  // when the container is missing or holds no song.
  static std::unique_ptr<DemoMusic> start();

  explicit DemoMusic(const std::vector<std::uint8_t>& container);
  // Off stops the stream; on goes on where the song was.
  void setOn(bool on);
  bool isOn() const { return player_.is_output_running(); }

private:
  modplayer::SampleStreamOutput output_;
  modplayer::VQPlayer player_;
};

} // namespace fallingblocks::demo_music

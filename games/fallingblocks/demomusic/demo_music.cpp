/*
 * Loads the song container from the application folder and returns a player already told to play,
 * or null when the file cannot be read or holds no song. After that, setOn only stops or resumes
 * that player.
 */
#include "demo_music.hpp"

#include "qf/files.hpp"
#include "qf/log.hpp"

namespace fallingblocks::demo_music {
namespace {
constexpr const char* kContainer = "content/fallingblocks/music.vq";
constexpr int kMenuSong = 0;
} // namespace

std::unique_ptr<DemoMusic> DemoMusic::start() {
  auto path = qf::Files::resolve(qf::Files::Root::Application, kContainer);
  auto bytes = path ? qf::Files::readBytes(*path) : std::nullopt;
  if (!bytes) {
    qf::log::info(std::string("demo: no music, ") + kContainer + " is not in the application folder");
    return nullptr;
  }
  auto music = std::make_unique<DemoMusic>(*bytes);
  if (music->player_.get_num_songs() <= kMenuSong) {
    qf::log::info(std::string("demo: no music, ") + kContainer + " holds no song (" + music->player_.get_load_error() +
                  ")");
    return nullptr;
  }
  music->player_.play(kMenuSong, 0);
  return music;
}

// output_ is declared before player_, so it already exists when its address is passed on; connect
// comes last because it takes the finished player.
DemoMusic::DemoMusic(const std::vector<std::uint8_t>& container) : player_(container, &output_) {
  output_.connect(player_);
}

void DemoMusic::setOn(bool on) {
  if (on) player_.resume();
  else player_.stop();
}

} // namespace fallingblocks::demo_music
